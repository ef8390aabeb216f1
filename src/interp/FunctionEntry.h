#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace velmora {

class Runtime;
struct FunctionEntry;

using FunctionHandler = void (*)(Runtime& runtime, FunctionEntry const& function);

// What a function's row tells the evaluator about the function; every row states it.
enum class FunctionFlags : unsigned char {
    None = 0,
    // Its only effects are its result, the error code and the success flag, and it reads
    // its arguments through NextFunctionArgument and its kin alone: no files, lists, boxes,
    // clock or run state. A call of it may be evaluated from a parsed line ahead of its
    // command and, should that not match the textual reading, again.
    ReadsOnlyArguments = 1,
    // Without an open dialog it sets run-time error 22 and reads nothing.
    NeedsDialog = 2,
};

constexpr bool HasFlag(FunctionFlags flags, FunctionFlags flag)
{
    return (static_cast<unsigned>(flags) & static_cast<unsigned>(flag)) != 0;
}

struct FunctionEntry {
    FunctionEntry() = default;
    // A row names its handler and its flags: neither can be left out.
    constexpr FunctionEntry(std::string_view rowName, FunctionHandler rowHandler, FunctionFlags rowFlags, int rowOperation = 0)
        : name(rowName)
        , handler(rowHandler)
        , operation(rowOperation)
        , flags(rowFlags)
    {
    }
    // A row without a handler does not build.
    FunctionEntry(std::string_view, std::nullptr_t, FunctionFlags, int = 0) = delete;

    std::string_view name;
    FunctionHandler handler { nullptr };
    int operation { 0 };                  // tells apart the functions that share a handler
    FunctionFlags flags { FunctionFlags::None };
    int position { 0 };                   // where the name starts in its keyword table (worked out)
};

// The function an upper-cased name selects by the keyword rule, or null.
FunctionEntry const* FindFunction(std::string_view name);

// Every built-in function, for tools that read scripts without running them.
std::vector<FunctionEntry const*> AllFunctions();

}
