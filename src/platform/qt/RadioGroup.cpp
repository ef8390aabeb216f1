#include "platform/qt/RadioGroup.h"

#include "platform/qt/ScriptChange.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace velmora {

RadioGroup::RadioGroup(QWidget* parent, std::function<void()> userSelected)
    : QGroupBox(parent)
    , m_userSelected(std::move(userSelected))
    , m_layout(new QVBoxLayout(this))
    , m_group(new QButtonGroup(this))
{
    // The core sizes a group for a caption and 18 pixels per option: the style's roomy
    // layout margins would squeeze the options into each other.
    m_layout->setContentsMargins(8, 0, 4, 0);
    m_layout->setSpacing(0);
    m_layout->addStretch(1);
}

void RadioGroup::SetItems(QStringList const& items)
{
    Rebuild(items, -1);
}

QStringList RadioGroup::Items() const
{
    QStringList items;
    for (QRadioButton* button : m_buttons)
        items << button->text();
    return items;
}

void RadioGroup::InsertItem(int index, QString const& item)
{
    QStringList items = Items();
    index = std::clamp(index, 0, static_cast<int>(items.size()));
    items.insert(index, item);
    int selected = SelectedIndex();
    Rebuild(items, selected >= index ? selected + 1 : selected);
}

void RadioGroup::ReplaceItem(int index, QString const& item)
{
    if (QRadioButton* button = Button(index))
        button->setText(item);
}

void RadioGroup::DeleteItem(int index)
{
    if (!Button(index))
        return;
    QStringList items = Items();
    items.removeAt(index);
    int selected = SelectedIndex();
    Rebuild(items, selected == index ? -1 : selected > index ? selected - 1 : selected);
}

int RadioGroup::SelectedIndex() const
{
    for (std::size_t index = 0; index < m_buttons.size(); ++index) {
        if (m_buttons[index]->isChecked())
            return static_cast<int>(index);
    }
    return -1;
}

void RadioGroup::SetSelectedIndex(int index)
{
    ScriptChange change(m_scriptChanges);
    if (QRadioButton* button = Button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group refuses to clear its last checked button.
    m_group->setExclusive(false);
    for (QRadioButton* button : m_buttons)
        button->setChecked(false);
    m_group->setExclusive(true);
}

int RadioGroup::IndexOf(QString const& item) const
{
    for (std::size_t index = 0; index < m_buttons.size(); ++index) {
        if (m_buttons[index]->text().compare(item, Qt::CaseInsensitive) == 0)
            return static_cast<int>(index);
    }
    return -1;
}

bool RadioGroup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QGroupBox::eventFilter(watched, event);
    int step = 0;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        step = -1;
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        step = 1;
        break;
    default:
        return QGroupBox::eventFilter(watched, event);
    }
    // An arrow key selects the next option round the group, as on the desktop; Qt's own
    // only moves the focus while no option is selected, and left and right go nowhere in
    // a column.
    auto current = std::find(m_buttons.begin(), m_buttons.end(), watched);
    if (current == m_buttons.end())
        return false;
    int count = Count();
    int next = (static_cast<int>(current - m_buttons.begin()) + step + count) % count;
    QRadioButton* button = Button(next);
    button->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    button->setChecked(true);
    return true;
}

QRadioButton* RadioGroup::Button(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return m_buttons[static_cast<std::size_t>(index)];
}

void RadioGroup::Rebuild(QStringList const& items, int selected)
{
    ScriptChange change(m_scriptChanges);
    for (QRadioButton* button : m_buttons)
        delete button;
    m_buttons.clear();
    for (QString const& item : items) {
        auto* button = new QRadioButton(item, this);
        m_group->addButton(button);
        // Before the stretch that keeps the options together at the top.
        m_layout->insertWidget(m_layout->count() - 1, button);
        // The layout would show it only once the event loop runs again.
        button->show();
        button->installEventFilter(this);
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked && m_scriptChanges == 0)
                m_userSelected();
        });
        m_buttons.push_back(button);
    }
    SetSelectedIndex(selected);
}

}
