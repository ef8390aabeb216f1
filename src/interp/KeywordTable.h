#pragma once

#include <span>
#include <string_view>

namespace velmora {

// The 1-based position of the first occurrence of the upper-cased word in a packed
// keyword table, or 0 when it does not occur. An empty word gives 0. Callers decide
// which positions mean something; any other position is "not recognised".
int KeywordPosition(std::string_view table, std::string_view word);

// A keyword table with the rows that its meaningful positions select.
template<typename Entry>
struct KeywordTableOf {
    std::string_view keywords;
    std::span<Entry const> entries;

    // The row whose position the word's first occurrence lands on, or null.
    Entry const* Find(std::string_view word) const
    {
        int position = KeywordPosition(keywords, word);
        for (Entry const& entry : entries) {
            if (entry.position == position)
                return &entry;
        }
        return nullptr;
    }
};

}
