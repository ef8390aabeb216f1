#include "platform/qt/ListControl.h"

#include "platform/qt/ListItemModel.h"
#include "platform/qt/MeasuringItemDelegate.h"
#include "platform/qt/QtItemTexts.h"
#include "platform/qt/ScriptChange.h"
#include "platform/qt/SimulatedUser.h"
#include "platform/qt/WidgetColours.h"

#include <QItemSelectionModel>
#include <QListView>
#include <QTimer>

namespace velmora {

namespace {

// How long an added item may wait before the widget shows it: short to a person, long
// enough that a fill of many items is laid out a few times a second, not once per item.
constexpr int HeldItemsMilliseconds = 100;

}

ListControl::ListControl(QWidget* window, Hooks const& hooks)
    : QtControl(new QListView(window))
    , m_list(static_cast<QListView*>(Object()))
    , m_items(new ListItemModel(m_list))
    , m_showTimer(new QTimer(m_list))
{
    m_list->setModel(m_items);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setAcceptDrops(false);
    m_list->setItemDelegate(new MeasuringItemDelegate(*m_list, *m_items));
    m_showTimer->setSingleShot(true);
    m_showTimer->setInterval(HeldItemsMilliseconds);
    QObject::connect(m_showTimer, &QTimer::timeout, m_list, [this] { ShowHeldItems(); });
    QObject::connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, m_list, [this, report = hooks.report] {
        // The view reports its selection as changed when rows come before it, though the
        // same item stays selected.
        if (m_showingHeld == 0)
            report(ControlEventKind::Click);
    });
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
    return ToUtf8(m_items->Text(SelectedIndex()));
}

void ListControl::SetItems(QStringList const& items)
{
    m_showTimer->stop();
    m_items->SetTexts(items);
}

QStringList ListControl::Items() const
{
    return m_items->Texts();
}

int ListControl::ItemCount() const
{
    return m_items->Count();
}

QString ListControl::Item(int index) const
{
    return m_items->Text(index);
}

void ListControl::ShowHeldItems()
{
    m_showTimer->stop();
    ScriptChange showing(m_showingHeld);
    m_items->ShowHeld();
}

void ListControl::InsertItem(int index, QString const& item)
{
    m_items->Hold(index < 0 || index > ItemCount() ? ItemCount() : index, item);
    if (!m_showTimer->isActive())
        m_showTimer->start();
}

void ListControl::ReplaceItem(int index, QString const& item)
{
    ShowHeldItems();
    m_items->Replace(index, item);
}

void ListControl::DeleteItem(int index)
{
    ShowHeldItems();
    if (index < 0 || index >= ItemCount())
        return;
    int selected = SelectedIndex();
    m_items->Remove(index);
    // The selection goes with its item; Qt would hand it to a neighbour.
    SetSelectedIndex(selected == index ? -1 : selected > index ? selected - 1 : selected);
}

int ListControl::SelectedIndex() const
{
    QModelIndexList selected = m_list->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : m_items->IndexOfRow(selected.first().row());
}

void ListControl::SetSelectedIndex(int index)
{
    ShowHeldItems();
    QItemSelectionModel& selection = *m_list->selectionModel();
    if (index < 0 || index >= ItemCount()) {
        selection.clearSelection();
        selection.setCurrentIndex({}, QItemSelectionModel::ClearAndSelect);
        return;
    }
    QModelIndex row = m_items->index(index);
    selection.setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
    m_list->scrollTo(row);
}

std::optional<std::string> ListControl::Choose(std::string const& item)
{
    ShowHeldItems();
    int index = static_cast<int>(Items().indexOf(ToQString(item)));
    if (index < 0)
        return "no item " + Quoted(item);
    QModelIndex row = m_items->index(index);
    m_list->scrollTo(row);
    SimulateClick(*m_list->viewport(), m_list->visualRect(row).center());
    return std::nullopt;
}

bool ListControl::PaintColours(QPalette& palette, QColor const& background, QColor const& foreground)
{
    PaintFieldColours(palette, background, foreground);
    return false;
}

}
