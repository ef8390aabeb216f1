#pragma once

#include <optional>
#include <string_view>

namespace velmora {

class Runtime;
struct FunctionEntry;
struct NumberForm;

// The number syntax shared by comparisons and NUMERIC: blanks, sign, digits, an optional
// "." and digits, an optional exponent, nothing after. The value is in double precision.
std::optional<double> ParseNumberText(std::string_view text);

void AsciiCodeFunction(Runtime& runtime, FunctionEntry const& function);
void CharacterFunction(Runtime& runtime, FunctionEntry const& function);
void LengthFunction(Runtime& runtime, FunctionEntry const& function);
void UpperFunction(Runtime& runtime, FunctionEntry const& function);
void LowerFunction(Runtime& runtime, FunctionEntry const& function);
void TrimFunction(Runtime& runtime, FunctionEntry const& function);
void PositionFunction(Runtime& runtime, FunctionEntry const& function);
// SUBSTR, STRDEL and STRINS; the operation tells them apart.
void SubstringFunction(Runtime& runtime, FunctionEntry const& function);
// EQUAL and GREATER.
void CompareFunction(Runtime& runtime, FunctionEntry const& function);
// Their comparison of two whole numbers at hand.
NumberForm const* ComparisonNumberForm();
// NOT and NULL.
void EmptyFunction(Runtime& runtime, FunctionEntry const& function);
void BothFunction(Runtime& runtime, FunctionEntry const& function);
// CR, ESC: a fixed character; the operation is its code.
void FixedCharacterFunction(Runtime& runtime, FunctionEntry const& function);
void TabFunction(Runtime& runtime, FunctionEntry const& function);
// SHIFT, CTRL and ALT: the operation is the "key down" code; "key up" follows it.
void KeyWrapFunction(Runtime& runtime, FunctionEntry const& function);
void KeyFunction(Runtime& runtime, FunctionEntry const& function);

enum SubstringOperation { OperationSubstring, OperationDelete, OperationInsert };
enum CompareOperation { OperationEqual, OperationGreater };

}
