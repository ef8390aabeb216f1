#include "lists/ScriptList.h"

#include <algorithm>

namespace velmora {

void ScriptList::MergePending()
{
    if (m_pending.empty())
        return;
    // The earliest of equal texts stays: the list's own before the added ones, and among
    // the added ones the first.
    std::stable_sort(m_pending.begin(), m_pending.end(), LessIgnoringCase);
    auto equal = [](std::string const& left, std::string const& right) { return CompareIgnoringCase(left, right) == 0; };
    m_pending.erase(std::unique(m_pending.begin(), m_pending.end(), equal), m_pending.end());
    std::vector<std::string> merged;
    merged.reserve(m_items.size() + m_pending.size());
    auto existing = m_items.begin();
    for (std::string& added : m_pending) {
        while (existing != m_items.end() && LessIgnoringCase(*existing, added))
            merged.push_back(std::move(*existing++));
        if (existing != m_items.end() && equal(*existing, added))
            continue;
        merged.push_back(std::move(added));
    }
    std::move(existing, m_items.end(), std::back_inserter(merged));
    m_items = std::move(merged);
    m_pending.clear();
}

int ScriptList::Count()
{
    MergePending();
    return static_cast<int>(m_items.size());
}

std::string ScriptList::CurrentItem()
{
    MergePending();
    return m_items.at(static_cast<std::size_t>(m_position));
}

void ScriptList::DeleteCurrent()
{
    MergePending();
    m_items.erase(m_items.begin() + m_position);
}

void ScriptList::Add(std::string const& text)
{
    if (m_sorted)
        m_pending.push_back(text);
    else
        m_items.push_back(text);
}

void ScriptList::Insert(std::string const& text)
{
    MergePending();
    if (m_sorted)
        throw ListRefusal("an item cannot be inserted into a sorted list");
    if (m_position < 0 || m_position > static_cast<int>(m_items.size()))
        throw ListRefusal("the position is beyond the end of the list");
    m_items.insert(m_items.begin() + m_position, text);
}

void ScriptList::Put(std::string const& text)
{
    if (!PositionValid()) {
        Add(text);
        return;
    }
    if (m_sorted)
        throw ListRefusal("an item of a sorted list cannot be replaced");
    m_items[static_cast<std::size_t>(m_position)] = text;
}

void ScriptList::Clear()
{
    m_items.clear();
    m_pending.clear();
    m_position = 0;
}

std::vector<std::string> ScriptList::Items()
{
    MergePending();
    return m_items;
}

void ScriptList::ReplaceAll(std::vector<std::string> const& items)
{
    Clear();
    for (std::string const& item : items)
        Add(item);
}

}
