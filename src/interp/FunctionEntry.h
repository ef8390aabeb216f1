#pragma once

#include <string_view>
#include <vector>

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

// Every function name in full, table by table (for the editor files and the manual).
std::vector<std::string_view> FunctionNames();

}
