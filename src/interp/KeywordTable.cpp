#include "interp/KeywordTable.h"

#include "interp/Text.h"

namespace velmora {

int KeywordPosition(std::string_view table, std::string_view word)
{
    if (word.empty() || word.size() > table.size())
        return 0;
    for (std::size_t start = 0; start + word.size() <= table.size(); ++start) {
        std::size_t index = 0;
        while (index < word.size() && table[start + index] == UpperCaseLetter(word[index]))
            ++index;
        if (index == word.size())
            return static_cast<int>(start) + 1;
    }
    return 0;
}

}
