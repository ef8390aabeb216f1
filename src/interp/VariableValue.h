#pragma once

#include "interp/Conversions.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// A variable's text, with the whole number it spells when a number was what was written
// to it. A number written is kept alone and its text written out on the first read of the
// text (a counting loop may never read it); every other write drops the number. So a
// number that is there always spells the text, and readers may take it instead of digits.
class VariableValue {
public:
    std::string const& Text() const
    {
        if (m_textBehind) [[unlikely]] {
            AssignIntegerText(m_text, m_number);
            m_textBehind = false;
        }
        return m_text;
    }
    // The number the text spells, when it was written as one.
    std::optional<std::int32_t> Number() const
    {
        return m_hasNumber ? std::optional<std::int32_t>(m_number) : std::nullopt;
    }

    // The text to change in place; the number is forgotten first. Use the reference at
    // once: a number written meanwhile would not see the change.
    std::string& Edit()
    {
        Text();
        m_hasNumber = false;
        return m_text;
    }
    void Assign(std::string_view text) { Replace().assign(text); }
    void Assign(char const* text) { Replace().assign(text); }
    void Assign(std::string&& text) { Replace() = std::move(text); }
    void Append(std::string_view text) { Edit().append(text); }
    void Clear() { Replace().clear(); }

    // Writes the number; its text follows when read.
    void AssignNumber(std::int32_t number)
    {
        m_number = number;
        m_hasNumber = true;
        m_textBehind = true;
    }

private:
    // The text for a write that replaces it whole: what it held does not matter.
    std::string& Replace()
    {
        m_hasNumber = false;
        m_textBehind = false;
        return m_text;
    }

    mutable std::string m_text;
    std::int32_t m_number { 0 };
    bool m_hasNumber { false };
    mutable bool m_textBehind { false };  // m_text does not show m_number yet
};

}
