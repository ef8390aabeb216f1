#pragma once

#include "interp/FunctionCall.h"
#include "interp/FunctionEntry.h"

namespace velmora {

// The built-in functions, found in eight keyword tables by the name's first character.
class BuiltinFunctions final : public FunctionLibrary {
public:
    FunctionHandle Find(std::string_view name) const override { return FindFunction(name); }
    bool Call(Runtime& runtime, FunctionHandle function) override;
    bool ReadsOnlyItsArguments(FunctionHandle function) const override;
    // A function present in this build; a missing one goes through Call, which reports it.
    FunctionEntry const* DirectEntry(FunctionHandle function) const override
    {
        auto const* entry = static_cast<FunctionEntry const*>(function);
        return entry->handler ? entry : nullptr;
    }
    NumberForm const* NumberFormOf(FunctionHandle function) const override;
};

}
