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
    // Every row has its handler, so a parsed call may always run it directly.
    FunctionEntry const* DirectEntry(FunctionHandle function) const override
    {
        return static_cast<FunctionEntry const*>(function);
    }
    NumberForm const* NumberFormOf(FunctionHandle function) const override;
};

}
