#pragma once

#include "interp/ArgumentValue.h"
#include "interp/ParsedEvaluation.h"
#include "interp/Runtime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// Which reader to use when. Every one of them reads the grammar the same way (quotes,
// "%x", "@calls", the comma or ")" that ends an argument); they differ only in what they
// hand back.
//   A command handler: NextArgument for a text, RequiredArgument when an empty one is
//     error 2, ArgumentOrDefault when it has a default, ReadFourIntegers for a rectangle.
//     ArgumentFromScanPosition is for an argument whose first characters its caller has
//     already taken (the assignment that appends to its own target).
//   A function handler: NextFunctionArgument for a text, FunctionArgumentOrDefault with a
//     default, IntegerFunctionArgument for a number (it sets the success flag), and
//     MoreFunctionArguments for a function that reads as many as it is given. The view
//     and value readers (FunctionArgumentView, FunctionArgumentValue and the number ones)
//     are the same readings without a copy, for the functions that parsed lines call.
// Tools that read a script without running it read its arguments with ArgumentReader,
// which the parsed lines are built from.

// Command arguments: scanned and expanded in place in LineText, left to right.
std::string NextArgument(Runtime& runtime);
std::string RequiredArgument(Runtime& runtime);
std::string ArgumentOrDefault(Runtime& runtime, std::string_view defaultValue);
// The rest of the argument from ScanPos on, blanks there included.
std::string ArgumentFromScanPosition(Runtime& runtime);

struct FourIntegers {
    std::int32_t values[4] {};
};
FourIntegers ReadFourIntegers(Runtime& runtime);

// Function arguments: the same expansion inside the parentheses of a call.
std::string NextFunctionArgument(Runtime& runtime);
std::string FunctionArgumentOrDefault(Runtime& runtime, std::string_view defaultValue);
std::int32_t IntegerFunctionArgument(Runtime& runtime);
// The next function argument, read in place where it is one literal or one variable of a
// parsed line, else expanded into storage. The view lasts while the call runs: a function
// called from a parsed line changes no variable.
std::string_view FunctionArgumentView(Runtime& runtime, std::string& storage);
// The same with the number the argument spells, where that is known.
ArgumentValue FunctionArgumentValue(Runtime& runtime, std::string& storage);
// The next argument's number when it is a literal or a variable known as one (from a
// parsed line), and then it is read; otherwise nothing, and nothing is read.
inline std::optional<std::int32_t> NumberArgumentAtHand(Runtime& runtime)
{
    return runtime.parsedCall ? TakeParsedNumber(runtime) : std::nullopt;
}
// FunctionArgumentValue, quicker where the argument is a number at hand: its digits are
// then written to storage only if its text is read.
ArgumentValue NumberOrFunctionArgumentValue(Runtime& runtime, std::string& storage);
// Whether the call has an argument left to read.
bool MoreFunctionArguments(Runtime const& runtime);
void AppendField(Runtime& runtime, std::string& result, std::string_view text);

// ScanPos is on a "%": replaces "%x" by the value it names.
void ExpandVariable(Runtime& runtime);

// Position of the word in a keyword table; -1 (and ErrorCode 2) for an empty word.
int LookupSubKeyword(Runtime& runtime, std::string_view word, std::string_view table);

std::string ResolveFileName(Runtime& runtime, std::string const& name);
std::string TextUpToNul(std::string_view text);

}
