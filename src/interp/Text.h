#pragma once

#include <string>
#include <string_view>

namespace velmora {

// Only the ASCII letters change case; every other byte stays as it is.
constexpr char UpperCaseLetter(char character)
{
    return (character >= 'a' && character <= 'z') ? static_cast<char>(character - 'a' + 'A') : character;
}

constexpr char LowerCaseLetter(char character)
{
    return (character >= 'A' && character <= 'Z') ? static_cast<char>(character - 'A' + 'a') : character;
}

std::string UpperCase(std::string_view text);
bool EqualIgnoringCase(std::string_view left, std::string_view right);

// Blanks and control characters (codes 0 to 32) removed at both ends.
std::string_view TrimControlCharacters(std::string_view text);
// Whether a condition with this text holds: something is left once control characters
// and blanks are trimmed off its ends.
inline bool ConditionTextHolds(std::string_view text)
{
    for (char character : text) {
        if (static_cast<unsigned char>(character) > 32)
            return true;
    }
    return false;
}

}
