#include "platform/qt/ComboControl.h"

#include "platform/qt/ComboTextKeeper.h"
#include "platform/qt/QtItemTexts.h"
#include "platform/qt/SimulatedUser.h"
#include "platform/qt/WidgetColours.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace velmora {

ComboControl::ComboControl(QWidget* window, Hooks const& hooks)
    : QtControl(new QComboBox(window))
    , m_combo(static_cast<QComboBox*>(Object()))
{
    m_combo->setEditable(true);
    // Enter in the edit part neither adds an item nor completes one.
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_combo->setCompleter(nullptr);
    m_combo->lineEdit()->setAcceptDrops(false);
    QObject::connect(m_combo, &QComboBox::activated, m_combo, [report = hooks.report] { report(ControlEventKind::Click); });
}

QWidget* ComboControl::Widget() const
{
    return m_combo;
}

void ComboControl::SetText(std::string const& text)
{
    QString value = ToQString(text);
    if (m_combo->isEditable())
        m_combo->setEditText(value);
    else
        m_combo->setCurrentIndex(IndexIgnoringCase(Items(), value));
}

std::string ComboControl::Text() const
{
    return ToUtf8(m_combo->currentText());
}

void ComboControl::SetDropDownList()
{
    QString text = m_combo->currentText();
    m_combo->setEditable(false);
    // A list shows only its items: a text given before selects the equal one.
    m_combo->setCurrentIndex(IndexIgnoringCase(Items(), text));
}

void ComboControl::SetItems(QStringList const& items)
{
    ComboTextKeeper keeper(*m_combo);
    m_combo->clear();
    m_combo->addItems(items);
    keeper.Moved(-1);
}

QStringList ComboControl::Items() const
{
    QStringList items;
    for (int index = 0; index < m_combo->count(); ++index)
        items << m_combo->itemText(index);
    return items;
}

int ComboControl::ItemCount() const
{
    return m_combo->count();
}

QString ComboControl::Item(int index) const
{
    return index >= 0 && index < m_combo->count() ? m_combo->itemText(index) : QString();
}

void ComboControl::InsertItem(int index, QString const& item)
{
    ComboTextKeeper keeper(*m_combo);
    int position = index >= 0 && index <= m_combo->count() ? index : m_combo->count();
    m_combo->insertItem(position, item);
    if (keeper.Index() >= position)
        keeper.Moved(keeper.Index() + 1);
}

void ComboControl::ReplaceItem(int index, QString const& item)
{
    if (index >= 0 && index < m_combo->count())
        m_combo->setItemText(index, item);
}

void ComboControl::DeleteItem(int index)
{
    if (index < 0 || index >= m_combo->count())
        return;
    ComboTextKeeper keeper(*m_combo);
    m_combo->removeItem(index);
    int selected = keeper.Index();
    if (selected == index)
        keeper.Deleted();
    else if (selected > index)
        keeper.Moved(selected - 1);
}

int ComboControl::SelectedIndex() const
{
    int index = m_combo->currentIndex();
    // Typing over the selected item's text leaves no item selected.
    if (index >= 0 && m_combo->isEditable() && m_combo->currentText() != m_combo->itemText(index))
        return -1;
    return index;
}

void ComboControl::SetSelectedIndex(int index)
{
    m_combo->setCurrentIndex(index >= 0 && index < m_combo->count() ? index : -1);
}

std::optional<std::string> ComboControl::Type(std::string const& text)
{
    if (!m_combo->isEditable())
        return QtControl::Type(text);
    SimulateTypingOver(*m_combo, ToQString(text));
    return std::nullopt;
}

std::optional<std::string> ComboControl::Choose(std::string const& item)
{
    int index = static_cast<int>(Items().indexOf(ToQString(item)));
    if (index < 0)
        return "no item " + Quoted(item);
    // Open the list, then click the item in it.
    m_combo->setFocus(Qt::MouseFocusReason);
    m_combo->showPopup();
    QAbstractItemView* view = m_combo->view();
    QModelIndex entry = m_combo->model()->index(index, m_combo->modelColumn());
    view->scrollTo(entry);
    SimulateClick(*view->viewport(), view->visualRect(entry).center());
    if (view->isVisible()) {
        m_combo->hidePopup();
        return "the list did not take the click";
    }
    return std::nullopt;
}

bool ComboControl::PaintColours(QPalette& palette, QColor const& background, QColor const& foreground)
{
    PaintFieldColours(palette, background, foreground);
    palette.setColor(QPalette::Button, background);
    SetEnabledColour(palette, QPalette::ButtonText, foreground);
    return false;
}

}
