#pragma once

#include <array>
#include <string>
#include <string_view>

namespace velmora {

class Runtime;
struct FunctionEntry;
struct NumberForm;

// An opaque reference to one built-in function; null for none.
using FunctionHandle = void const*;

// The built-in functions.
class FunctionLibrary {
public:
    virtual ~FunctionLibrary() = default;
    // The function an upper-cased name selects, or null. Depends on the name alone.
    virtual FunctionHandle Find(std::string_view name) const = 0;
    // Runs it with ScanPos on the "(" of the call; false when this build lacks it.
    virtual bool Call(Runtime& runtime, FunctionHandle function) = 0;
    // True for a function whose only effects are its result, the error code and the
    // success flag, and which reads its arguments through NextFunctionArgument and its
    // kin alone: a call of it may be evaluated from a parsed line, and again textually.
    // The built-in functions say so in their own rows (FunctionFlags).
    virtual bool ReadsOnlyItsArguments(FunctionHandle) const { return false; }
    // The row whose handler runs the function, for a caller that keeps it and calls the
    // handler itself; null where the call must go through Call.
    virtual FunctionEntry const* DirectEntry(FunctionHandle) const { return nullptr; }
    // The function's computation on whole numbers alone, for a function that has one;
    // given only together with a DirectEntry, whose operation it is passed.
    virtual NumberForm const* NumberFormOf(FunctionHandle) const { return nullptr; }
};

// Names as written at call sites, with what they select: a loop calls the same few
// functions over and over, and finding one is a pure function of its name.
class FunctionNameCache {
public:
    // The handle for a raw name (any case); looked up in the library on a miss.
    FunctionHandle Find(FunctionLibrary const& library, std::string_view rawName);

private:
    struct Entry {
        std::string rawName;
        FunctionHandle handle { nullptr };
        bool filled { false };
    };
    std::array<Entry, 64> m_entries;
};

// ScanPos is on an "@": evaluates the call and splices its result into LineText.
void EvaluateFunction(Runtime& runtime);

}
