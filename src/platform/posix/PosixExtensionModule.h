#pragma once

#include "platform/ExtensionLoader.h"
#include "platform/posix/GuardedArgumentBlock.h"

#include <velmora/extension.h>

namespace velmora {

// An extension library opened with dlopen; every call into it runs under the fault guard.
class PosixExtensionModule final : public ExtensionModule {
public:
    // Takes over the handle; init must be the library's Init.
    PosixExtensionModule(void* handle, velmora_init_function init);
    ~PosixExtensionModule() override;
    PosixExtensionModule(PosixExtensionModule const&) = delete;
    PosixExtensionModule& operator=(PosixExtensionModule const&) = delete;

    std::optional<ExtensionAnnouncement> Initialise(std::uint64_t applicationWindow, std::string const& parameter) override;
    std::optional<std::int32_t> RunCommand(std::string const& argumentBlock) override;
    std::optional<ExtensionFunctionAnswer> RunFunction(std::string const& argumentBlock) override;

private:
    void* m_handle;
    velmora_init_function m_init;
    velmora_command_function m_command;
    velmora_function_function m_function;
    velmora_status_function m_status;
    // The calls' argument block, kept between calls.
    GuardedArgumentBlock m_block;
};

}
