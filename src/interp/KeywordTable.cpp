#include "interp/KeywordTable.h"

#include "interp/Text.h"

#include <string>

namespace velmora {

int KeywordPosition(std::string_view table, std::string_view word)
{
    // Keyword tables are short, and so is any word that can occur in one.
    char upper[128];
    if (word.empty() || word.size() > table.size() || word.size() > sizeof upper)
        return 0;
    for (std::size_t index = 0; index < word.size(); ++index)
        upper[index] = UpperCaseLetter(word[index]);
    std::size_t found = table.find(std::string_view(upper, word.size()));
    return found == std::string_view::npos ? 0 : static_cast<int>(found) + 1;
}

}
