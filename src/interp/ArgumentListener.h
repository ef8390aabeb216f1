#pragma once

#include <cstddef>
#include <string_view>

namespace velmora {

// Where a line's text does not read the way it looks; see ArgumentReader.
enum class ArgumentFlaw : unsigned char {
    UnclosedQuote,          // the quote takes the rest of the line
    CallWithoutParenthesis, // "@" with no "(" before the line's last character (error 8)
    CallNotClosed,          // no ")" ends the call: it swallows the rest of the line
    ParenthesisInCall,      // a "(" in a call's arguments: the call still ends at its first ")"
    TooDeep,                // calls nested beyond any reader's patience
};

// What an ArgumentReader finds, piece by piece, left to right. Positions are 0-based in
// the line.
class ArgumentListener {
public:
    virtual ~ArgumentListener() = default;
    // Literal characters: plain ones, or a quoted part without its quotes.
    virtual void Text(std::size_t at, std::string_view text, bool quoted) = 0;
    // "%x" naming a value (x = 0, 1-9, A-Z in either case).
    virtual void Variable(std::size_t at, char name) = 0;
    // "@NAME(" opens a call; false refuses the reading from here on.
    virtual bool CallOpens(std::size_t at, std::string_view rawName) = 0;
    // The innermost open call's next argument starts (every call has at least one).
    virtual void CallArgument() = 0;
    virtual void CallCloses() = 0;
    // False refuses the reading; true reads on as the runtime does.
    virtual bool Flaw(std::size_t at, ArgumentFlaw flaw) = 0;
};

}
