#pragma once

#include "interp/FunctionCall.h"

namespace velmora {

class Runtime;
struct FunctionEntry;

using FunctionHandler = void (*)(Runtime& runtime, FunctionEntry const& function);

struct FunctionEntry {
    std::string_view name;
    FunctionHandler handler { nullptr };  // null: not available in this build yet
    int operation { 0 };                  // tells apart the functions that share a handler
    int position { 0 };                   // where the name starts in its keyword table (worked out)
};

// The function an upper-cased name selects by the keyword rule, or null.
FunctionEntry const* FindFunction(std::string_view name);

// The built-in functions, found in eight keyword tables by the name's first character.
class BuiltinFunctions final : public FunctionLibrary {
public:
    FunctionHandle Find(std::string_view name) const override { return FindFunction(name); }
    bool Call(Runtime& runtime, FunctionHandle function) override;
};

}
