#pragma once

#include "dialogs/ControlItems.h"
#include "lists/ListTarget.h"
#include "platform/DialogWindow.h"

namespace velmora {

// A list or combo box of the dialog as a list: its position is the selection.
class DialogListTarget final : public ListTarget {
public:
    DialogListTarget(DialogWindow& window, ControlId control, bool sorted)
        : m_window(window)
        , m_control(control)
        , m_items(window, control, sorted)
    {
    }

    int Count() override { return m_window.ItemCount(m_control); }
    int Position() override { return m_window.SelectedIndex(m_control); }
    void SetPosition(int position) override { m_window.SetSelectedIndex(m_control, position); }
    void Advance() override
    {
        int next = Position() + 1;
        SetPosition(next < Count() ? next : -1);
    }
    std::string CurrentItem() override { return m_window.Item(m_control, Position()); }
    void DeleteCurrent() override { m_items.DeleteReselecting(Position()); }
    void Add(std::string const& text) override { m_items.Add(text); }
    void Insert(std::string const& text) override
    {
        if (Position() >= 0)
            m_window.InsertItem(m_control, Position(), text);
        else
            Add(text);
    }
    void Put(std::string const& text) override
    {
        if (PositionValid())
            m_window.ReplaceItem(m_control, Position(), text);
        else
            Add(text);
    }
    void Clear() override { m_window.SetItems(m_control, {}); }
    std::vector<std::string> Items() override { return m_window.Items(m_control); }
    void ReplaceAll(std::vector<std::string> const& items) override { m_items.Replace(items); }

private:
    DialogWindow& m_window;
    ControlId m_control;
    ControlItems m_items;
};

}
