#include "interp/Text.h"

namespace velmora {

std::string UpperCase(std::string_view text)
{
    std::string result(text);
    for (char& character : result)
        character = UpperCaseLetter(character);
    return result;
}

bool EqualIgnoringCase(std::string_view left, std::string_view right)
{
    if (left.size() != right.size())
        return false;
    for (std::size_t index = 0; index < left.size(); ++index) {
        if (UpperCaseLetter(left[index]) != UpperCaseLetter(right[index]))
            return false;
    }
    return true;
}

std::string_view TrimControlCharacters(std::string_view text)
{
    auto isControl = [](char character) { return static_cast<unsigned char>(character) <= 32; };
    while (!text.empty() && isControl(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isControl(text.back()))
        text.remove_suffix(1);
    return text;
}

}
