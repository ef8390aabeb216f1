#pragma once

#include "interp/TableWords.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace velmora {

// The 1-based position of the first occurrence of the upper-cased word in a packed
// keyword table, or 0 when it does not occur. An empty word gives 0. Callers decide
// which positions mean something; any other position is "not recognised".
int KeywordPosition(std::string_view table, std::string_view word);

// Where a listed word lands in its table text: the 1-based position of its first
// occurrence, worked out by the compiler. A word its table does not hold stops the build,
// so no position is ever counted by hand.
consteval int KeywordAt(std::string_view table, std::string_view word)
{
    std::size_t found = word.empty() ? std::string_view::npos : table.find(word);
    if (found == std::string_view::npos)
        throw "a listed keyword does not occur in its table text";
    return static_cast<int>(found) + 1;
}

// The rows of a keyword table with each row's position worked out from its name. Two rows
// landing on one position (a name whose first occurrence lies inside another's) stop the
// build: the second could never be selected.
template<typename Entry, std::size_t Count>
consteval std::array<Entry, Count> PlacedRows(std::string_view table, Entry const (&rows)[Count])
{
    std::array<Entry, Count> placed {};
    for (std::size_t index = 0; index < Count; ++index) {
        placed[index] = rows[index];
        placed[index].position = KeywordAt(table, rows[index].name);
        for (std::size_t earlier = 0; earlier < index; ++earlier) {
            if (placed[earlier].position == placed[index].position)
                throw "two keyword rows land on the same position";
        }
    }
    return placed;
}

// A packed table with the words whose positions mean something, for tables read with
// KeywordPosition and a switch. The word list is the one place a word is written out:
// At() names a position by its word and stops the build for a word not listed.
template<std::size_t Count>
struct ListedKeywords {
    std::string_view table;
    std::array<std::string_view, Count> words;

    consteval int At(std::string_view word) const
    {
        for (std::string_view listed : words) {
            if (listed == word)
                return KeywordAt(table, word);
        }
        throw "a keyword used by its handler is not listed with its table";
    }

    TableWords Words() const { return { table, { words.begin(), words.end() } }; }
};

// The listed words of a table, each checked to land on a position of its own.
template<std::size_t Count>
consteval ListedKeywords<Count> ListKeywords(std::string_view table, std::string_view const (&words)[Count])
{
    ListedKeywords<Count> listed { table, {} };
    for (std::size_t index = 0; index < Count; ++index) {
        listed.words[index] = words[index];
        for (std::size_t earlier = 0; earlier < index; ++earlier) {
            if (KeywordAt(table, words[earlier]) == KeywordAt(table, words[index]))
                throw "two listed keywords land on the same position";
        }
    }
    return listed;
}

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

    TableWords Words() const
    {
        TableWords listed { keywords, {} };
        for (Entry const& entry : entries)
            listed.words.push_back(entry.name);
        return listed;
    }
};

// Every row of a set of keyword tables, in table order.
template<typename Entry, std::size_t Count>
std::vector<Entry const*> RowsOf(KeywordTableOf<Entry> const (&tables)[Count])
{
    std::vector<Entry const*> rows;
    for (KeywordTableOf<Entry> const& table : tables) {
        for (Entry const& entry : table.entries)
            rows.push_back(&entry);
    }
    return rows;
}

// A sub-command word's row: its name, what runs it, a number that tells apart the words
// sharing a handler, and the position PlacedRows works out.
template<typename Handler>
struct SubCommandRow {
    std::string_view name;
    Handler handler { nullptr };
    int argument { 0 };
    int position { 0 };
};

}
