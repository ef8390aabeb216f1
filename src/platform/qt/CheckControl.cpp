#include "platform/qt/CheckControl.h"

#include "platform/qt/IndicatorCentre.h"
#include "platform/qt/QtText.h"
#include "platform/qt/ScriptCheckBox.h"
#include "platform/qt/SimulatedUser.h"

namespace velmora {

CheckControl::CheckControl(QWidget* window, Hooks const& hooks)
    : QtControl(new ScriptCheckBox(window))
    , m_check(static_cast<ScriptCheckBox*>(Object()))
{
    // Only a click: the script's SetValue changes the state without one.
    QObject::connect(m_check, &QCheckBox::clicked, m_check, [report = hooks.report] { report(ControlEventKind::Click); });
}

QWidget* CheckControl::Widget() const
{
    return m_check;
}

void CheckControl::SetText(std::string const& text)
{
    m_check->setText(ToQString(text));
}

std::string CheckControl::Text() const
{
    return ToUtf8(m_check->text());
}

void CheckControl::SetValue(int value)
{
    m_check->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

int CheckControl::Value() const
{
    switch (m_check->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    case Qt::Unchecked:
        break;
    }
    return 0;
}

std::optional<std::string> CheckControl::Click(std::string const& /*item*/)
{
    // On the box itself: a wide check box takes clicks only on its box and caption.
    SimulateClick(*m_check, IndicatorCentre(*m_check, QStyle::SE_CheckBoxIndicator));
    return std::nullopt;
}

}
