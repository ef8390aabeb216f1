#include "platform/qt/ListControl.h"

#include "platform/qt/MeasuredListItem.h"
#include "platform/qt/MeasuringItemDelegate.h"
#include "platform/qt/QtItemTexts.h"
#include "platform/qt/SimulatedUser.h"
#include "platform/qt/WidgetColours.h"

#include <QListWidget>
#include <QTimer>

namespace velmora {

namespace {

// How long an added item may wait before the widget shows it: short to a person, long
// enough that a fill of many items is laid out a few times a second, not once per item.
constexpr int HeldItemsMilliseconds = 100;

}

ListControl::ListControl(QWidget* window, Hooks const& hooks)
    : QtControl(new QListWidget(window))
    , m_list(static_cast<QListWidget*>(Object()))
    , m_showTimer(new QTimer(m_list))
{
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setAcceptDrops(false);
    m_list->setItemDelegate(new MeasuringItemDelegate(*m_list));
    m_showTimer->setSingleShot(true);
    m_showTimer->setInterval(HeldItemsMilliseconds);
    QObject::connect(m_showTimer, &QTimer::timeout, m_list, [this] { ShowHeldItems(); });
    QObject::connect(m_list, &QListWidget::itemSelectionChanged, m_list, [report = hooks.report] { report(ControlEventKind::Click); });
}

QWidget* ListControl::Widget() const
{
    return m_list;
}

void ListControl::SetText(std::string const& text)
{
    SetSelectedIndex(IndexIgnoringCase(Items(), ToQString(text)));
}

std::string ListControl::Text() const
{
    int row = SelectedIndex();
    return row < 0 ? std::string() : ToUtf8(m_list->item(row)->text());
}

void ListControl::SetItems(QStringList const& items)
{
    m_showTimer->stop();
    m_held.clear();
    m_list->clear();
    for (QString const& item : items)
        m_list->addItem(new MeasuredListItem(item));
}

QStringList ListControl::Items() const
{
    QStringList items;
    items.reserve(ItemCount());
    for (int row = 0; row < m_list->count(); ++row)
        items << m_list->item(row)->text();
    items << m_held;
    return items;
}

int ListControl::ItemCount() const
{
    return m_list->count() + static_cast<int>(m_held.size());
}

QString ListControl::Item(int index) const
{
    int shown = m_list->count();
    if (index < 0)
        return {};
    if (index < shown)
        return m_list->item(index)->text();
    return m_held.value(index - shown);
}

void ListControl::ShowHeldItems()
{
    m_showTimer->stop();
    for (QString const& item : std::as_const(m_held))
        m_list->addItem(new MeasuredListItem(item));
    m_held.clear();
}

void ListControl::Hold(QString const& item)
{
    m_held << item;
    if (!m_showTimer->isActive())
        m_showTimer->start();
}

void ListControl::InsertItem(int index, QString const& item)
{
    if (index < 0 || index >= ItemCount()) {
        Hold(item);
        return;
    }
    ShowHeldItems();
    m_list->insertItem(index, new MeasuredListItem(item));
}

void ListControl::ReplaceItem(int index, QString const& item)
{
    ShowHeldItems();
    if (QListWidgetItem* entry = m_list->item(index))
        entry->setText(item);
}

void ListControl::DeleteItem(int index)
{
    ShowHeldItems();
    if (index < 0 || index >= m_list->count())
        return;
    int selected = SelectedIndex();
    delete m_list->takeItem(index);
    // The selection goes with its item; Qt would hand it to a neighbour.
    SetSelectedIndex(selected == index ? -1 : selected > index ? selected - 1 : selected);
}

int ListControl::SelectedIndex() const
{
    // Held items come after the widget's rows, so a selected row has the same index
    // among all items.
    QList<QListWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->row(selected.first());
}

void ListControl::SetSelectedIndex(int index)
{
    ShowHeldItems();
    if (index < 0 || index >= m_list->count()) {
        m_list->clearSelection();
        m_list->setCurrentRow(-1);
        return;
    }
    m_list->setCurrentRow(index);
    m_list->scrollToItem(m_list->item(index));
}

std::optional<std::string> ListControl::Choose(std::string const& item)
{
    ShowHeldItems();
    int row = static_cast<int>(Items().indexOf(ToQString(item)));
    if (row < 0)
        return "no item " + Quoted(item);
    QListWidgetItem* entry = m_list->item(row);
    m_list->scrollToItem(entry);
    SimulateClick(*m_list->viewport(), m_list->visualItemRect(entry).center());
    return std::nullopt;
}

bool ListControl::PaintColours(QPalette& palette, QColor const& background, QColor const& foreground)
{
    PaintFieldColours(palette, background, foreground);
    return false;
}

}
