#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// Number texts written and read by the runtime itself: independent of the process locale
// and of printf, with halves rounded away from zero.

// The general form: up to `significant` digits, trailing zeros dropped, plain notation for
// decimal exponents from -3 to `significant`, otherwise "1.5E20" / "1E-5" (no "+").
std::string FormatGeneral(double value, char separator, int significant = 15);

// Fixed-point with `decimals` digits after the separator; 1E18 and above in the general
// form with 18 digits.
std::string FormatFixed(double value, int decimals, char separator);

// The power of ten of the first significant digit of a number written as integer digits,
// fraction digits and an exponent with an optional sign: 0 for 1 to 9, negative below 1.
// Tells a number too small for a double from one too large, however it is written.
long long DecimalMagnitude(std::string_view integerDigits, std::string_view fractionDigits, std::string_view exponentDigits);

// Blanks around, sign, digits, the separator and digits, an exponent with optional digits;
// at least one digit or the separator before the exponent. Nothing for anything else or
// for a value beyond the range of a double.
std::optional<double> TextToReal(std::string_view text, char separator);

}
