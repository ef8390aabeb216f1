#include "platform/qt/RadioControl.h"

#include "platform/qt/IndicatorCentre.h"
#include "platform/qt/QtItemTexts.h"
#include "platform/qt/RadioGroup.h"
#include "platform/qt/SimulatedUser.h"

#include <QRadioButton>

namespace velmora {

RadioControl::RadioControl(QWidget* window, Hooks const& hooks)
    : QtControl(new RadioGroup(window, [report = hooks.report] { report(ControlEventKind::Click); }))
    , m_group(static_cast<RadioGroup*>(Object()))
{
}

QWidget* RadioControl::Widget() const
{
    return m_group;
}

void RadioControl::SetText(std::string const& text)
{
    m_group->setTitle(ToQString(text));
}

std::string RadioControl::Text() const
{
    return ToUtf8(m_group->title());
}

QWidget* RadioControl::FocusTarget() const
{
    // The keyboard is on one option: the selected one, or else the first.
    if (QRadioButton* selected = m_group->Button(m_group->SelectedIndex()))
        return selected;
    if (QRadioButton* first = m_group->Button(0))
        return first;
    return m_group;
}

void RadioControl::SetItems(QStringList const& items)
{
    m_group->SetItems(items);
}

QStringList RadioControl::Items() const
{
    return m_group->Items();
}

void RadioControl::InsertItem(int index, QString const& item)
{
    m_group->InsertItem(index >= 0 && index <= m_group->Count() ? index : m_group->Count(), item);
}

void RadioControl::ReplaceItem(int index, QString const& item)
{
    m_group->ReplaceItem(index, item);
}

void RadioControl::DeleteItem(int index)
{
    m_group->DeleteItem(index);
}

int RadioControl::SelectedIndex() const
{
    return m_group->SelectedIndex();
}

void RadioControl::SetSelectedIndex(int index)
{
    m_group->SetSelectedIndex(index);
}

std::optional<std::string> RadioControl::Click(std::string const& item)
{
    return Choose(item);
}

std::optional<std::string> RadioControl::Choose(std::string const& item)
{
    QRadioButton* option = m_group->Button(static_cast<int>(m_group->Items().indexOf(ToQString(item))));
    if (!option)
        return "no item " + Quoted(item);
    if (!option->isEnabled())
        return "the item is disabled";
    SimulateClick(*option, IndicatorCentre(*option, QStyle::SE_RadioButtonIndicator));
    return std::nullopt;
}

}
