#pragma once

#include "platform/qt/ListItem.h"

#include <memory>
#include <vector>

namespace velmora {

// The items of a list box in their order, cheap to insert into anywhere: a sorted box
// filled in scrambled order inserts nearly every item inside the list, and a flat array
// would move half of its items each time. The items live in blocks of a bounded size;
// finding an index is a binary search over the blocks, an insert moves at most one
// block's items, and an item finds its own index through its block.
class ListItemSequence {
public:
    ListItemSequence();
    ~ListItemSequence();
    ListItemSequence(ListItemSequence const&) = delete;
    ListItemSequence& operator=(ListItemSequence const&) = delete;

    int Count() const { return m_count; }
    ListItem& At(int index) const;
    // index from 0 to Count(); the item is owned by the sequence from then on.
    ListItem& Insert(int index, std::unique_ptr<ListItem> item);
    std::unique_ptr<ListItem> Remove(int index);
    void Clear();
    int IndexOf(ListItem const& item) const;
    // Every item in order, for walking the whole list once.
    std::vector<ListItem*> All() const;

private:
    struct Block;

    // The block holding index, and index within it; index may be Count() (the end).
    std::pair<std::size_t, int> Locate(int index) const;
    // The blocks from this one on start one place further on (or back).
    void Shift(std::size_t from, int by);
    // The blocks from this one on learn their places again.
    void Renumber(std::size_t from);

    std::vector<std::unique_ptr<Block>> m_blocks;
    // The index of each block's first item, side by side for the search.
    std::vector<int> m_firsts;
    int m_count { 0 };
};

}
