#include "catalogue/BuiltinFunctions.h"

#include "functions/NumericFunctions.h"
#include "functions/StringFunctions.h"

#include <algorithm>
#include <array>

namespace velmora {

namespace {

// Handlers that compute their result from their arguments (and the number options) alone:
// no files, lists, boxes, clock or run state. A line made of calls to these can be
// evaluated ahead of its command and, should that not match the textual reading, again.
constexpr std::array<FunctionHandler, 16> ArgumentOnlyHandlers {
    NumericFunction, ZeroFunction, HexadecimalFunction, AsciiCodeFunction,
    CharacterFunction, LengthFunction, UpperFunction, LowerFunction,
    TrimFunction, PositionFunction, SubstringFunction, CompareFunction,
    EmptyFunction, BothFunction, FixedCharacterFunction, TabFunction,
};

}

bool BuiltinFunctions::ReadsOnlyItsArguments(FunctionHandle handle) const
{
    auto const* function = static_cast<FunctionEntry const*>(handle);
    return function->handler
        && std::find(ArgumentOnlyHandlers.begin(), ArgumentOnlyHandlers.end(), function->handler) != ArgumentOnlyHandlers.end();
}

}
