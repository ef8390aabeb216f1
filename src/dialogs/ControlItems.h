#pragma once

// The items of a list or combo box as the language orders them. A sorted box is kept in
// the core's own order: the window is only told where each item goes.

#include "platform/DialogWindow.h"

#include <string>
#include <vector>

namespace velmora {

class ControlItems {
public:
    ControlItems(DialogWindow& window, ControlId control, bool sorted)
        : m_window(window)
        , m_control(control)
        , m_sorted(sorted)
    {
    }

    // At the end, or in its sorted place.
    void Add(std::string const& item);
    // In place of every item, in sorted order for a sorted box; nothing is selected.
    void Replace(std::vector<std::string> const& items);
    // Puts the items in order, keeping the selected one selected.
    void Sort();
    // Deletes an item; the item now at its index, or else the one before, is selected.
    void DeleteReselecting(int index);

private:
    DialogWindow& m_window;
    ControlId m_control;
    bool m_sorted;
};

}
