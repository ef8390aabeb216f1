#include "platform/qt/MeasuringItemDelegate.h"

#include "platform/qt/ListItemModel.h"

#include <QEvent>
#include <QListView>

namespace velmora {

MeasuringItemDelegate::MeasuringItemDelegate(QListView& list, ListItemModel const& items)
    : QStyledItemDelegate(&list)
    , m_list(list)
    , m_items(items)
{
    list.installEventFilter(this);
}

QSize MeasuringItemDelegate::sizeHint(QStyleOptionViewItem const& option, QModelIndex const& index) const
{
    MeasuredListItem const* item = m_items.ItemAtRow(index);
    if (!item)
        return QStyledItemDelegate::sizeHint(option, index);
    if (std::optional<QSize> size = item->Measured(m_round))
        return *size;
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    item->Remember(size, m_round);
    return size;
}

bool MeasuringItemDelegate::eventFilter(QObject* watched, QEvent* event)
{
    // The base class filters its editors' keys; the list itself is no editor.
    if (watched != &m_list)
        return QStyledItemDelegate::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::ApplicationFontChange:
        ++m_round;
        break;
    default:
        break;
    }
    return false;
}

}
