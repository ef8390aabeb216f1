#include "interp/ArgumentReader.h"

#include "interp/Text.h"

#include <algorithm>

namespace velmora {

namespace {

// Far deeper than any script nests calls; a line built to nest deeper is not followed,
// so that reading it cannot exhaust the stack.
constexpr int DeepestNesting = 1000;

}

bool IsVariableName(char name)
{
    char upper = UpperCaseLetter(name);
    return (upper >= '0' && upper <= '9') || (upper >= 'A' && upper <= 'Z');
}

bool ArgumentReader::Argument(std::size_t& position)
{
    std::size_t size = m_line.size();
    if (position >= size)
        return true;
    while (position + 1 < size && m_line[position] == ' ')
        ++position;
    while (position < size && m_line[position] != ',') {
        if (!Piece(position, false, 0))
            return false;
    }
    return true;
}

bool ArgumentReader::Piece(std::size_t& position, bool insideCall, int depth)
{
    std::size_t size = m_line.size();
    char character = m_line[position];
    if (character == '"') {
        std::size_t closing = m_line.find('"', position + 1);
        if (closing == std::string_view::npos) {
            // The rest of the line is one text; inside a call that leaves no ")".
            if (!m_listener.Flaw(position, ArgumentFlaw::UnclosedQuote))
                return false;
            m_restTaken = true;
            m_listener.Text(position, m_line.substr(position + 1), true);
            position = size;
            return true;
        }
        m_listener.Text(position, m_line.substr(position + 1, closing - position - 1), true);
        position = closing + 1;
        return true;
    }
    if (character == '%' && position + 1 < size && IsVariableName(m_line[position + 1])) {
        m_listener.Variable(position, m_line[position + 1]);
        position += 2;
        return true;
    }
    if (character == '@')
        return Call(position, depth);
    if (character == '(' && insideCall && !m_listener.Flaw(position, ArgumentFlaw::ParenthesisInCall))
        return false;
    m_listener.Text(position, m_line.substr(position, 1), false);
    ++position;
    return true;
}

// "@NAME(a,b)" at position: the name runs to the first "(" that is not the line's last
// character; each argument skips its leading blanks and ends at "," or ")", and the
// line's last character belongs to no argument.
bool ArgumentReader::Call(std::size_t& position, int depth)
{
    std::size_t size = m_line.size();
    if (depth >= DeepestNesting) {
        m_listener.Flaw(position, ArgumentFlaw::TooDeep);
        return false;
    }
    std::size_t open = position + 2;
    while (open + 1 < size && m_line[open] != '(')
        ++open;
    if (open + 1 >= size) {
        // The text from the "@" on stays as it is, and the scan ends with the line.
        if (!m_listener.Flaw(position, ArgumentFlaw::CallWithoutParenthesis))
            return false;
        m_restTaken = true;
        m_listener.Text(position, m_line.substr(position), false);
        position = size;
        return true;
    }
    std::size_t at = position;
    if (!m_listener.CallOpens(at, m_line.substr(position + 1, open - position - 1)))
        return false;
    at = open;
    for (;;) {
        if (m_line[at] != ')')
            ++at;
        while (at + 1 < size && m_line[at] == ' ')
            ++at;
        m_listener.CallArgument();
        while (at + 1 < size && m_line[at] != ',' && m_line[at] != ')') {
            if (!Piece(at, true, depth + 1))
                return false;
        }
        // A flaw inside that took the rest of the line took the call with it.
        if (at >= size && m_restTaken)
            break;
        if (at < size && m_line[at] == ')')
            break;
        if (at >= size || m_line[at] != ',' || at + 1 >= size) {
            if (!m_listener.Flaw(std::min(at, size - 1), ArgumentFlaw::CallNotClosed))
                return false;
            m_restTaken = true;
            at = size;
            break;
        }
    }
    m_listener.CallCloses();
    position = at >= size ? size : at + 1;
    return true;
}

}
