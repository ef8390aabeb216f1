#pragma once

#include "platform/qt/QtControl.h"

class QListView;
class QTimer;

namespace velmora {

class ListItemModel;

// A list box with at most one selected item. Its text is the selected item.
//
// Added items, at the end or inside the list (a sorted box), are held back from the view
// for a moment and shown together (ListItemModel says why). The held items are still
// items: they are counted, read and found like the others, and anything that needs them
// in the view (a selection, a change of an item, a person looking) shows them first.
class ListControl final : public QtControl {
public:
    ListControl(QWidget* window, Hooks const& hooks);

    QWidget* Widget() const override;
    // Selects the item equal to text, ignoring case; none when there is no such item.
    void SetText(std::string const& text) override;
    std::string Text() const override;
    void SetItems(QStringList const& items) override;
    QStringList Items() const override;
    int ItemCount() const override;
    QString Item(int index) const override;
    void ShowHeldItems() override;
    void InsertItem(int index, QString const& item) override;
    void ReplaceItem(int index, QString const& item) override;
    void DeleteItem(int index) override;
    int SelectedIndex() const override;
    void SetSelectedIndex(int index) override;
    std::optional<std::string> Choose(std::string const& item) override;

protected:
    bool PaintColours(QPalette& palette, QColor const& background, QColor const& foreground) override;

private:
    QListView* m_list;
    ListItemModel* m_items;
    QTimer* m_showTimer;  // shows the held items once they have waited long enough
    int m_showingHeld { 0 };  // while the view is told of held items
};

}
