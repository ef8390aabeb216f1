#include "platform/qt/ListItemSequence.h"

#include <algorithm>

namespace velmora {

namespace {

// Large enough that there are few blocks to step over, small enough that moving the
// items of one block costs little.
constexpr std::size_t BlockLimit = 512;

}

struct ListItemSequence::Block {
    std::size_t number { 0 };  // its place among the blocks
    std::vector<std::unique_ptr<ListItem>> items;
};

ListItemSequence::ListItemSequence() = default;
ListItemSequence::~ListItemSequence() = default;

std::pair<std::size_t, int> ListItemSequence::Locate(int index) const
{
    // The last block starting at or before index.
    auto after = std::upper_bound(m_firsts.begin(), m_firsts.end(), index);
    std::size_t block = after == m_firsts.begin() ? 0 : static_cast<std::size_t>(after - m_firsts.begin() - 1);
    return { block, index - m_firsts[block] };
}

void ListItemSequence::Shift(std::size_t from, int by)
{
    for (std::size_t block = from; block < m_firsts.size(); ++block)
        m_firsts[block] += by;
}

void ListItemSequence::Renumber(std::size_t from)
{
    for (std::size_t block = from; block < m_blocks.size(); ++block)
        m_blocks[block]->number = block;
}

ListItem& ListItemSequence::At(int index) const
{
    auto [block, offset] = Locate(index);
    return *m_blocks[block]->items[static_cast<std::size_t>(offset)];
}

ListItem& ListItemSequence::Insert(int index, std::unique_ptr<ListItem> item)
{
    if (m_blocks.empty()) {
        m_blocks.push_back(std::make_unique<Block>());
        m_firsts.push_back(0);
    }
    auto [blockIndex, offset] = Locate(index);
    Block* block = m_blocks[blockIndex].get();
    ListItem& inserted = *item;
    inserted.block = block;
    block->items.insert(block->items.begin() + offset, std::move(item));
    ++m_count;
    Shift(blockIndex + 1, 1);
    if (block->items.size() > BlockLimit) {
        // The second half moves to a new block of its own.
        auto next = std::make_unique<Block>();
        std::size_t half = block->items.size() / 2;
        next->items.assign(std::make_move_iterator(block->items.begin() + static_cast<std::ptrdiff_t>(half)), std::make_move_iterator(block->items.end()));
        block->items.resize(half);
        for (auto const& moved : next->items)
            moved->block = next.get();
        m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(blockIndex + 1), std::move(next));
        m_firsts.insert(m_firsts.begin() + static_cast<std::ptrdiff_t>(blockIndex + 1), m_firsts[blockIndex] + static_cast<int>(half));
        Renumber(blockIndex + 1);
    }
    return inserted;
}

std::unique_ptr<ListItem> ListItemSequence::Remove(int index)
{
    auto [blockIndex, offset] = Locate(index);
    Block& block = *m_blocks[blockIndex];
    std::unique_ptr<ListItem> removed = std::move(block.items[static_cast<std::size_t>(offset)]);
    block.items.erase(block.items.begin() + offset);
    --m_count;
    Shift(blockIndex + 1, -1);
    if (block.items.empty()) {
        m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(blockIndex));
        m_firsts.erase(m_firsts.begin() + static_cast<std::ptrdiff_t>(blockIndex));
        Renumber(blockIndex);
    }
    removed->block = nullptr;
    return removed;
}

void ListItemSequence::Clear()
{
    m_blocks.clear();
    m_firsts.clear();
    m_count = 0;
}

int ListItemSequence::IndexOf(ListItem const& item) const
{
    auto const* block = static_cast<Block const*>(item.block);
    auto place = std::find_if(block->items.begin(), block->items.end(), [&item](auto const& entry) { return entry.get() == &item; });
    return m_firsts[block->number] + static_cast<int>(place - block->items.begin());
}

std::vector<ListItem*> ListItemSequence::All() const
{
    std::vector<ListItem*> all;
    all.reserve(static_cast<std::size_t>(m_count));
    for (auto const& block : m_blocks) {
        for (auto const& item : block->items)
            all.push_back(item.get());
    }
    return all;
}

}
