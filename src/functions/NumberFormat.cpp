#include "functions/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace velmora {

namespace {

// value = 0.digits × 10^exponent; no digits means zero.
struct RoundedDecimal {
    bool negative { false };
    std::string digits;
    int exponent { 0 };
};

// "d.ddde+XX" as written by to_chars: its digits, and its exponent in the 0.d form.
void SplitScientific(std::string_view text, std::string& digits, int& exponent)
{
    std::size_t exponentMark = text.find('e');
    std::string_view mantissa = text.substr(0, exponentMark);
    digits.assign(1, mantissa.front());
    if (mantissa.size() > 2)
        digits.append(mantissa.substr(2));
    int shown = 0;
    std::from_chars(text.data() + exponentMark + (text[exponentMark + 1] == '+' ? 2 : 1), text.data() + text.size(), shown);
    exponent = shown + 1;
}

// The decimal digits of a positive value to `precision` places after the first, and its
// exponent in the 0.d form.
void ScientificDigits(double value, int precision, std::string& digits, int& exponent)
{
    // Most calls need a few dozen digits: those stay on the stack.
    char small[96];
    std::vector<char> large;
    char* buffer = small;
    std::size_t size = static_cast<std::size_t>(precision) + 32;
    if (size > sizeof small) {
        large.resize(size);
        buffer = large.data();
    } else {
        size = sizeof small;
    }
    auto [end, error] = std::to_chars(buffer, buffer + size, value, std::chars_format::scientific, precision);
    (void)error;
    SplitScientific(std::string_view(buffer, static_cast<std::size_t>(end - buffer)), digits, exponent);
}

bool AllZeros(std::string_view digits)
{
    return digits.find_first_not_of('0') == std::string_view::npos;
}

enum class Keep { SignificantDigits, Decimals };

// A fixed-point number shows at most this many significant digits; places beyond them
// are zeros, not the binary expansion of the double.
constexpr int MostFixedDigits = 18;

// Up to 15 significant digits the shortest digits that read back as the value mostly
// decide the rounding alone. A normal double lies within 0.112 units in the 15th place of
// them, so when they stop at the place wanted, or when what follows that place is below
// 0.38 or at least 0.62 of a unit, rounding the value itself lands on the same digits and
// cannot meet a half. Those cases skip the long expansion below; digits then holds the
// shortest digits whole, and up tells the rounding at count. Not for subnormal values,
// whose units are far coarser than their digits.
bool RoundFromShortest(double value, int count, std::string& digits, int& exponent, bool& up)
{
    constexpr int MostShortcutDigits = 15;
    if (count > MostShortcutDigits || value < std::numeric_limits<double>::min())
        return false;
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (error != std::errc {})
        return false;
    SplitScientific(std::string_view(buffer, static_cast<std::size_t>(end - buffer)), digits, exponent);
    up = false;
    if (digits.size() > static_cast<std::size_t>(count)) {
        // What follows the place, in hundredths of a unit, rounded down.
        auto at = static_cast<std::size_t>(count);
        int rest = (digits[at] - '0') * 10 + (at + 1 < digits.size() ? digits[at + 1] - '0' : 0);
        if (rest >= 38 && rest < 62)
            return false;
        up = rest >= 62;
    }
    return true;
}

RoundedDecimal RoundDecimal(double value, Keep keep, int count)
{
    RoundedDecimal result;
    result.negative = std::signbit(value);
    value = std::fabs(value);
    if (value == 0)
        return result;

    std::string digits;
    digits.reserve(48);
    int exponent = 0;
    int kept = count;
    bool up = false;
    if (keep != Keep::SignificantDigits || count <= 0 || !RoundFromShortest(value, count, digits, exponent, up)) {
        // A few digits past the rounding place decide it, except after an apparent half,
        // which takes the exact expansion below.
        constexpr int guardDigits = 4;
        // 18 significant digits always give the right exponent: no double lies close enough
        // below a power of ten for them to round up into it.
        ScientificDigits(value, 17, digits, exponent);
        kept = keep == Keep::SignificantDigits ? count : std::min(exponent + count, MostFixedDigits);
        if (kept < 0)
            return result;
        if (kept + guardDigits > static_cast<int>(digits.size()))
            ScientificDigits(value, kept + guardDigits, digits, exponent);

        std::string_view rest = std::string_view(digits).substr(static_cast<std::size_t>(kept));
        up = rest.front() > '5' || (rest.front() == '5' && !AllZeros(rest.substr(1)));
        if (rest.front() == '5' && AllZeros(rest.substr(1))) {
            // Looks like a half: only the exact expansion (a double has at most 767
            // significant digits) tells a true half, which goes away from zero.
            std::string exact;
            int exactExponent = 0;
            ScientificDigits(value, 800, exact, exactExponent);
            std::string_view exactRest = std::string_view(exact).substr(static_cast<std::size_t>(kept));
            up = exactRest.front() >= '5';
        }
    }
    if (digits.size() > static_cast<std::size_t>(kept))
        digits.resize(static_cast<std::size_t>(kept));
    if (up) {
        int position = kept - 1;
        while (position >= 0 && digits[static_cast<std::size_t>(position)] == '9')
            digits[static_cast<std::size_t>(position--)] = '0';
        if (position >= 0) {
            ++digits[static_cast<std::size_t>(position)];
        } else {
            digits.insert(digits.begin(), '1');
            ++exponent;
        }
    }
    std::size_t last = digits.find_last_not_of('0');
    digits.resize(last == std::string::npos ? 0 : last + 1);
    result.digits = std::move(digits);
    result.exponent = exponent;
    return result;
}


}

std::string FormatGeneral(double value, char separator, int significant)
{
    RoundedDecimal rounded = RoundDecimal(value, Keep::SignificantDigits, significant);
    if (rounded.digits.empty())
        return "0";
    std::string_view digits = rounded.digits;
    int exponent = rounded.exponent;
    auto length = static_cast<int>(digits.size());
    std::string text;
    text.reserve(digits.size() + 8);
    if (rounded.negative)
        text += '-';
    if (exponent >= -3 && exponent <= significant) {
        if (exponent <= 0) {
            text += '0';
            text += separator;
            text.append(static_cast<std::size_t>(-exponent), '0');
            text += digits;
        } else if (length <= exponent) {
            text += digits;
            text.append(static_cast<std::size_t>(exponent - length), '0');
        } else {
            text += digits.substr(0, static_cast<std::size_t>(exponent));
            text += separator;
            text += digits.substr(static_cast<std::size_t>(exponent));
        }
        return text;
    }
    text += digits.front();
    if (length > 1) {
        text += separator;
        text += digits.substr(1);
    }
    text += 'E';
    int shown = exponent - 1;
    if (shown < 0)
        text += '-';
    text += std::to_string(std::abs(shown));
    return text;
}

std::string FormatFixed(double value, int decimals, char separator)
{
    if (std::fabs(value) >= 1e18)
        return FormatGeneral(value, separator, 18);
    RoundedDecimal rounded = RoundDecimal(value, Keep::Decimals, decimals);
    // The digits of value × 10^decimals as a whole number.
    std::string whole = rounded.digits;
    int scale = rounded.exponent + decimals - static_cast<int>(whole.size());
    if (!whole.empty() && scale > 0)
        whole.append(static_cast<std::size_t>(scale), '0');
    if (whole.size() <= static_cast<std::size_t>(decimals))
        whole.insert(0, static_cast<std::size_t>(decimals) + 1 - whole.size(), '0');
    std::size_t integerLength = whole.size() - static_cast<std::size_t>(decimals);
    // A value that rounds to zero is written without a sign.
    std::string text = (rounded.negative && !rounded.digits.empty()) ? "-" : "";
    text += whole.substr(0, integerLength);
    if (decimals > 0) {
        text += separator;
        text += whole.substr(integerLength);
    }
    return text;
}

long long DecimalMagnitude(std::string_view integerDigits, std::string_view fractionDigits, std::string_view exponentDigits)
{
    long long magnitude = 0;
    std::size_t first = integerDigits.find_first_not_of('0');
    if (first != std::string_view::npos) {
        magnitude = static_cast<long long>(integerDigits.size() - first) - 1;
    } else {
        std::size_t firstFraction = fractionDigits.find_first_not_of('0');
        magnitude = firstFraction == std::string_view::npos ? 0 : -static_cast<long long>(firstFraction) - 1;
    }
    // Far beyond any double's range in either direction, and far from overflowing.
    constexpr long long exponentBound = 1'000'000'000;
    long long exponent = 0;
    bool negative = !exponentDigits.empty() && exponentDigits.front() == '-';
    for (char digit : exponentDigits) {
        if (digit >= '0' && digit <= '9')
            exponent = std::min(exponent * 10 + (digit - '0'), exponentBound);
    }
    return magnitude + (negative ? -exponent : exponent);
}

std::optional<double> TextToReal(std::string_view text, char separator)
{
    std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return std::nullopt;
    std::size_t end = text.find_last_not_of(' ');
    text = text.substr(start, end - start + 1);

    auto isDigit = [](char character) { return character >= '0' && character <= '9'; };
    auto digitsFrom = [&](std::size_t from) {
        std::size_t to = from;
        while (to < text.size() && isDigit(text[to]))
            ++to;
        return to;
    };
    std::size_t index = 0;
    bool negative = false;
    if (text[index] == '+' || text[index] == '-') {
        negative = text[index] == '-';
        ++index;
    }
    std::size_t integerEnd = digitsFrom(index);
    std::string_view integerDigits = text.substr(index, integerEnd - index);
    index = integerEnd;
    bool separatorSeen = false;
    std::string_view fractionDigits;
    if (index < text.size() && text[index] == separator) {
        separatorSeen = true;
        std::size_t fractionEnd = digitsFrom(index + 1);
        fractionDigits = text.substr(index + 1, fractionEnd - index - 1);
        index = fractionEnd;
    }
    if (integerDigits.empty() && fractionDigits.empty() && !separatorSeen)
        return std::nullopt;
    std::string_view exponentDigits;
    if (index < text.size() && (text[index] == 'E' || text[index] == 'e')) {
        std::size_t exponentStart = ++index;
        if (index < text.size() && (text[index] == '+' || text[index] == '-'))
            ++index;
        index = digitsFrom(index);
        exponentDigits = text.substr(exponentStart, index - exponentStart);
    }
    if (index != text.size())
        return std::nullopt;

    // The number respelled as from_chars reads it: a point for the separator, a digit
    // before it, no "+", no empty exponent. Short ones are spelled on the stack.
    bool withExponent = !exponentDigits.empty() && exponentDigits != "+" && exponentDigits != "-";
    std::size_t length = 1 + std::max<std::size_t>(integerDigits.size(), 1) + 1 + fractionDigits.size() + 1 + exponentDigits.size();
    char small[64];
    std::string large;
    char* spelled = small;
    if (length > sizeof small) {
        large.resize(length);
        spelled = large.data();
    }
    char* out = spelled;
    auto put = [&out](std::string_view part) {
        std::copy(part.begin(), part.end(), out);
        out += part.size();
    };
    if (negative)
        *out++ = '-';
    put(integerDigits.empty() ? std::string_view("0") : integerDigits);
    if (!fractionDigits.empty()) {
        *out++ = '.';
        put(fractionDigits);
    }
    if (withExponent) {
        *out++ = 'e';
        put(exponentDigits);
    }
    double value = 0;
    auto [parsedEnd, error] = std::from_chars(spelled, out, value);
    (void)parsedEnd;
    if (error == std::errc::result_out_of_range) {
        // Too small is zero, however it is written; too large does not convert.
        if (DecimalMagnitude(integerDigits, fractionDigits, withExponent ? exponentDigits : std::string_view {}) < 0)
            return negative ? -0.0 : 0.0;
        return std::nullopt;
    }
    if (error != std::errc {})
        return std::nullopt;
    return value;
}

}
