#pragma once

#include "interp/ExtensionLibrary.h"
#include "platform/ExtensionLoader.h"

#include <cstdint>
#include <memory>
#include <string>

namespace velmora {

// An entry of the extension table: the name a library announced and the library, which
// stays loaded as long as the entry lives.
class LoadedExtension final : public ExtensionLibrary {
public:
    // bufferSize: the block size the library announced. Above LargestArgumentBlock it was
    // never granted, and every call of the library fails instead.
    LoadedExtension(std::string name, std::unique_ptr<ExtensionModule> module, std::int32_t bufferSize);

    std::string const& Name() const override { return m_name; }
    void RunCommand(Runtime& runtime) override;
    void EvaluateFunction(Runtime& runtime) override;

private:
    std::string m_name;
    std::unique_ptr<ExtensionModule> m_module;
    std::int32_t m_bufferSize;
};

}
