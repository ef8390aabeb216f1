#pragma once

#include "interp/Conversions.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// A variable's text, with the whole number it spells when a number was what was written
// to it. The number is only ever set together with its own text, and every other write
// drops it, so a number that is there always spells the text: readers may take it
// instead of reading digits.
class VariableValue {
public:
    std::string const& Text() const { return m_text; }
    // The number the text spells, when it was written as one.
    std::optional<std::int32_t> Number() const
    {
        return m_hasNumber ? std::optional<std::int32_t>(m_number) : std::nullopt;
    }

    // The text to change in place; the number is forgotten first. Use the reference at
    // once: a number written meanwhile would not see the change.
    std::string& Edit()
    {
        m_hasNumber = false;
        return m_text;
    }
    void Assign(std::string_view text) { Edit().assign(text); }
    void Assign(char const* text) { Edit().assign(text); }
    void Assign(std::string&& text) { Edit() = std::move(text); }
    void Append(std::string_view text) { Edit().append(text); }
    void Clear() { Edit().clear(); }

    // Writes the number and its text.
    void AssignNumber(std::int32_t number)
    {
        AssignIntegerText(m_text, number);
        m_number = number;
        m_hasNumber = true;
    }

private:
    std::string m_text;
    std::int32_t m_number { 0 };
    bool m_hasNumber { false };
};

}
