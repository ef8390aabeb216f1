#include "platform/qt/EditControl.h"

#include "platform/qt/QtText.h"
#include "platform/qt/SimulatedUser.h"
#include "platform/qt/StarPasswordStyle.h"
#include "platform/qt/WidgetColours.h"

#include <QLineEdit>

namespace velmora {

EditControl::EditControl(QWidget* window)
    : QtControl(new QLineEdit(window))
    , m_edit(static_cast<QLineEdit*>(Object()))
{
    // File drops go past the field to the window.
    m_edit->setAcceptDrops(false);
}

QWidget* EditControl::Widget() const
{
    return m_edit;
}

void EditControl::SetText(std::string const& text)
{
    m_edit->setText(ToQString(text));
}

std::string EditControl::Text() const
{
    return ToUtf8(m_edit->text());
}

void EditControl::SetPassword()
{
    auto* style = new StarPasswordStyle;
    style->setParent(m_edit);
    m_edit->setStyle(style);
    m_edit->setEchoMode(QLineEdit::Password);
}

std::optional<std::string> EditControl::Type(std::string const& text)
{
    SimulateTypingOver(*m_edit, ToQString(text));
    return std::nullopt;
}

bool EditControl::PaintColours(QPalette& palette, QColor const& background, QColor const& foreground)
{
    PaintFieldColours(palette, background, foreground);
    return false;
}

}
