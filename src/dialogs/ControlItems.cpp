#include "dialogs/ControlItems.h"

#include "interp/SortOrder.h"
#include "platform/TextEncoding.h"

#include <algorithm>

namespace velmora {

void ControlItems::Add(std::string const& item)
{
    if (!m_sorted) {
        m_window.InsertItem(m_control, -1, item);
        return;
    }
    // The window gives its items back as UTF-8: the new one is compared in the same form.
    // Only the few items of the search are read, never all of them.
    int position = SortedPosition(m_window.ItemCount(m_control), [this](int index) { return m_window.Item(m_control, index); }, BytesToUtf8(item));
    m_window.InsertItem(m_control, position, item);
}

void ControlItems::Replace(std::vector<std::string> const& items)
{
    if (!m_sorted) {
        m_window.SetItems(m_control, items);
        return;
    }
    std::vector<std::string> shown;
    shown.reserve(items.size());
    for (std::string const& item : items)
        shown.push_back(BytesToUtf8(item));
    std::vector<std::string> sorted;
    sorted.reserve(items.size());
    for (int from : SortedOrder(shown))
        sorted.push_back(items[static_cast<std::size_t>(from)]);
    m_window.SetItems(m_control, sorted);
}

void ControlItems::Sort()
{
    std::vector<std::string> items = m_window.Items(m_control);
    std::vector<int> order = SortedOrder(items);
    if (std::is_sorted(order.begin(), order.end()))
        return;
    int selected = m_window.SelectedIndex(m_control);
    std::vector<std::string> sorted;
    sorted.reserve(items.size());
    for (int from : order)
        sorted.push_back(items[static_cast<std::size_t>(from)]);
    m_window.SetItems(m_control, sorted);
    auto moved = std::find(order.begin(), order.end(), selected);
    if (selected >= 0 && moved != order.end())
        m_window.SetSelectedIndex(m_control, static_cast<int>(moved - order.begin()));
}

void ControlItems::DeleteReselecting(int index)
{
    m_window.DeleteItem(m_control, index);
    m_window.SetSelectedIndex(m_control, std::min(index, m_window.ItemCount(m_control) - 1));
}

}
