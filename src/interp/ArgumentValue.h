#pragma once

#include "interp/VariableValue.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora {

// A function argument as read: its text, and the whole number that text spells when that
// is known without reading the digits (a literal or a variable written as a number). A
// variable's text is only written out when asked for.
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

    std::string_view Text() const { return m_variable ? std::string_view(m_variable->Text()) : m_text; }
    std::optional<std::int32_t> Number() const { return m_number; }

private:
    std::string_view m_text;
    VariableValue const* m_variable { nullptr };
    std::optional<std::int32_t> m_number;
};

}
