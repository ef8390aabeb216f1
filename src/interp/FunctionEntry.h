#pragma once

#include <string_view>

namespace velmora {

class Runtime;
struct FunctionEntry;

using FunctionHandler = void (*)(Runtime& runtime, FunctionEntry const& function);

struct FunctionEntry {
    int position;  // where the name starts in its keyword table
    std::string_view name;
    FunctionHandler handler;  // null: not available in this build yet
    int operation { 0 };      // tells apart the functions that share a handler
};

// The function an upper-cased name selects by the keyword rule, or null.
FunctionEntry const* FindFunction(std::string_view name);

}
