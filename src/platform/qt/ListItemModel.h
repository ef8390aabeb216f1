#pragma once

#include "platform/qt/ListItemSequence.h"
#include "platform/qt/MeasuredListItem.h"

#include <QAbstractListModel>
#include <QStringList>

namespace velmora {

// The items of a list box, as the script sees them and as its view does.
//
// Every change of the view's rows makes it lay out all of them again at the next event
// pass, and the script runs an event pass before each line, so a list filled one item a
// line would be laid out once per item. Inserted items are therefore held: they are items
// at once for the script (counted, read, found), and the view is told of all that are
// held in one step (ShowHeld). Held items may land anywhere, as in a sorted box. Any other
// change shows the held items first, so the view and the script agree on every row then.
class ListItemModel final : public QAbstractListModel {
public:
    explicit ListItemModel(QObject* parent);

    int Count() const { return m_items.Count(); }
    QString Text(int index) const;  // empty outside the items
    QStringList Texts() const;
    bool HasHeld() const { return !m_held.empty(); }
    // index from 0 to Count(); the view learns of it at ShowHeld.
    void Hold(int index, QString const& text);
    void ShowHeld();
    void SetTexts(QStringList const& texts);
    void Replace(int index, QString const& text);
    void Remove(int index);
    // The index among all items of the item at a row of the view.
    int IndexOfRow(int row) const;
    MeasuredListItem const* ItemAtRow(QModelIndex const& row) const;

    int rowCount(QModelIndex const& parent = {}) const override;
    QVariant data(QModelIndex const& index, int role) const override;
    Qt::ItemFlags flags(QModelIndex const& index) const override;

private:
    // The row of the view, also while ShowHeld tells the view of held items.
    MeasuredListItem const& AtRow(int row) const;

    ListItemSequence m_items;
    // The rows of the view: the items it has been told of, in order.
    std::vector<MeasuredListItem> m_rows;
    std::vector<ListItem*> m_held;
    bool m_heldAtEnd { true };  // every held item was added at the end
    // While ShowHeld announces: the held items' final indexes, and how many are announced.
    std::vector<int> m_announcing;
    std::size_t m_announced { 0 };
};

}
