#pragma once

#include "interp/ArgumentListener.h"

#include <string_view>

namespace velmora {

// The one reading of the argument grammar that does not rewrite the line: what the
// scanner will expand, told to a listener before anything is expanded. The parsed fast
// path builds its argument trees from it and --check judges scripts by it, so the two
// cannot read an argument differently.
//
// It reads the text as written. What depends on values is the scanner's alone: a call
// whose function reads fewer arguments than written leaves the rest in the line, and an
// extension function reads its arguments its own way.
class ArgumentReader {
public:
    ArgumentReader(std::string_view line, ArgumentListener& listener)
        : m_line(line)
        , m_listener(listener)
    {
    }

    // One command argument from position, blanks before it skipped, up to the comma that
    // ends it (position ends on that comma, or at the line's end). False: refused.
    bool Argument(std::size_t& position);

private:
    bool Piece(std::size_t& position, bool insideCall, int depth);
    bool Call(std::size_t& position, int depth);

    std::string_view m_line;
    ArgumentListener& m_listener;
    bool m_restTaken { false };  // a flaw took the rest of the line
};

// Whether "%x" names a value.
bool IsVariableName(char name);

}
