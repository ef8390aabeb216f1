#pragma once

#include <QStyledItemDelegate>

class QListView;

namespace velmora {

class ListItemModel;

// Draws a list box's items as the style does and measures each one once: the size is
// kept in the item (MeasuredListItem) and measured again only after the item changed, or
// after the list's font or style did, which changes every item's size.
class MeasuringItemDelegate final : public QStyledItemDelegate {
public:
    // A child of the list, which it watches for changes of font and style.
    MeasuringItemDelegate(QListView& list, ListItemModel const& items);

    QSize sizeHint(QStyleOptionViewItem const& option, QModelIndex const& index) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListView& m_list;
    ListItemModel const& m_items;
    // Sizes remembered in an earlier round no longer count.
    int m_round { 0 };
};

}
