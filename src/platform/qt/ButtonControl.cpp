#include "platform/qt/ButtonControl.h"

#include "platform/qt/QtText.h"
#include "platform/qt/SimulatedUser.h"
#include "platform/qt/WidgetColours.h"

#include <QPushButton>

namespace velmora {

ButtonControl::ButtonControl(QWidget* window, Hooks const& hooks)
    : QtControl(new QPushButton(window))
    , m_button(static_cast<QPushButton*>(Object()))
{
    // Enter pushes the focused button, as in a dialog.
    m_button->setAutoDefault(true);
    QObject::connect(m_button, &QPushButton::clicked, m_button, [report = hooks.report] { report(ControlEventKind::Button); });
}

QWidget* ButtonControl::Widget() const
{
    return m_button;
}

void ButtonControl::SetText(std::string const& text)
{
    m_button->setText(ToQString(text));
}

std::string ButtonControl::Text() const
{
    return ToUtf8(m_button->text());
}

std::optional<std::string> ButtonControl::Click(std::string const& /*item*/)
{
    SimulateClick(*m_button, m_button->rect().center());
    return std::nullopt;
}

bool ButtonControl::PaintColours(QPalette& palette, QColor const& background, QColor const& foreground)
{
    palette.setColor(QPalette::Button, background);
    SetEnabledColour(palette, QPalette::ButtonText, foreground);
    return false;
}

}
