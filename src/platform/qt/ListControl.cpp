#include "platform/qt/ListControl.h"

#include "platform/qt/QtItemTexts.h"
#include "platform/qt/SimulatedUser.h"
#include "platform/qt/WidgetColours.h"

#include <QListWidget>

namespace velmora {

ListControl::ListControl(QWidget* window, Hooks const& hooks)
    : QtControl(new QListWidget(window))
    , m_list(static_cast<QListWidget*>(Object()))
{
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setAcceptDrops(false);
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
    m_list->clear();
    m_list->addItems(items);
}

QStringList ListControl::Items() const
{
    QStringList items;
    for (int row = 0; row < m_list->count(); ++row)
        items << m_list->item(row)->text();
    return items;
}

void ListControl::InsertItem(int index, QString const& item)
{
    m_list->insertItem(index >= 0 && index <= m_list->count() ? index : m_list->count(), item);
}

void ListControl::ReplaceItem(int index, QString const& item)
{
    if (QListWidgetItem* entry = m_list->item(index))
        entry->setText(item);
}

void ListControl::DeleteItem(int index)
{
    if (index < 0 || index >= m_list->count())
        return;
    int selected = SelectedIndex();
    delete m_list->takeItem(index);
    // The selection goes with its item; Qt would hand it to a neighbour.
    SetSelectedIndex(selected == index ? -1 : selected > index ? selected - 1 : selected);
}

int ListControl::SelectedIndex() const
{
    QList<QListWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->row(selected.first());
}

void ListControl::SetSelectedIndex(int index)
{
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
