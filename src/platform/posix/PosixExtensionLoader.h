#pragma once

#include "platform/ExtensionLoader.h"

#include <functional>

namespace velmora {

// Loads extension libraries with dlopen and hands on the events they raise.
class PosixExtensionLoader final : public ExtensionLoader {
public:
    // wake is called, on the raising thread, after every event a library raises.
    explicit PosixExtensionLoader(std::function<void()> wake);
    ~PosixExtensionLoader() override;
    PosixExtensionLoader(PosixExtensionLoader const&) = delete;
    PosixExtensionLoader& operator=(PosixExtensionLoader const&) = delete;

    std::variant<std::unique_ptr<ExtensionModule>, Refusal> Load(std::string const& file) override;
    std::optional<std::string> TakeEvent() override;
    std::atomic<bool> const* EventWaiting() const override;
};

}
