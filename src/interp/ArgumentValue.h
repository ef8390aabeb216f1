#pragma once

#include "interp/VariableValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// A function argument as read: its text, and the whole number that text spells when that
// is known without reading the digits (a literal, a variable written as a number, a call
// that gave a number). A variable's or a call's number is only written out when asked for.
class ArgumentValue {
public:
    ArgumentValue() = default;
    ArgumentValue(std::string_view text, std::optional<std::int32_t> number)
        : m_text(text)
        , m_number(number)
    {
    }
    explicit ArgumentValue(VariableValue const& variable)
        : m_variable(&variable)
        , m_number(variable.Number())
    {
    }
    // A number alone, as a call gave it; its digits go to storage if the text is asked for.
    ArgumentValue(std::int32_t number, std::string& storage)
        : m_digits(&storage)
        , m_number(number)
    {
    }

    std::string_view Text() const
    {
        if (m_variable)
            return m_variable->Text();
        if (m_digits) {
            if (!m_digitsWritten) {
                AssignIntegerText(*m_digits, *m_number);
                m_digitsWritten = true;
            }
            return *m_digits;
        }
        return m_text;
    }
    std::optional<std::int32_t> Number() const { return m_number; }

private:
    std::string_view m_text;
    VariableValue const* m_variable { nullptr };
    std::string* m_digits { nullptr };
    std::optional<std::int32_t> m_number;
    mutable bool m_digitsWritten { false };
};

}
