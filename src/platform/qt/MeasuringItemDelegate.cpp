#include "platform/qt/MeasuringItemDelegate.h"

#include "platform/qt/MeasuredListItem.h"

#include <QEvent>
#include <QListWidget>

namespace velmora {

MeasuringItemDelegate::MeasuringItemDelegate(QListWidget& list)
    : QStyledItemDelegate(&list)
    , m_list(list)
{
    list.installEventFilter(this);
}

QSize MeasuringItemDelegate::sizeHint(QStyleOptionViewItem const& option, QModelIndex const& index) const
{
    QListWidgetItem const* item = m_list.itemFromIndex(index);
    if (!item || item->type() != MeasuredListItem::Kind)
        return QStyledItemDelegate::sizeHint(option, index);
    auto const& measured = static_cast<MeasuredListItem const&>(*item);
    if (std::optional<QSize> size = measured.Measured(m_round))
        return *size;
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    measured.Remember(size, m_round);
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
