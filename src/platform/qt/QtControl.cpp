#include "platform/qt/QtControl.h"

#include "platform/qt/WidgetColours.h"

#include <QWidget>

namespace velmora {

QtControl::~QtControl()
{
    delete m_object;
}

void QtControl::SetFont(QFont const& font)
{
    if (QWidget* widget = Widget()) {
        widget->setFont(font);
        Refit();
    }
}

void QtControl::SetColours(QColor const& background, QColor const& foreground)
{
    QWidget* widget = Widget();
    if (!widget)
        return;
    QPalette palette = widget->palette();
    bool fillsBackground = PaintColours(palette, background, foreground);
    widget->setPalette(palette);
    m_coloured = true;
    if (fillsBackground)
        widget->setAutoFillBackground(!m_transparent);
}

bool QtControl::PaintColours(QPalette& palette, QColor const& background, QColor const& foreground)
{
    palette.setColor(QPalette::Window, background);
    SetEnabledColour(palette, QPalette::WindowText, foreground);
    return true;
}

void QtControl::SetVisible(bool visible)
{
    Widget()->setVisible(visible);
}

bool QtControl::Visible() const
{
    return !Widget()->isHidden();
}

void QtControl::SetEnabled(bool enabled)
{
    Widget()->setEnabled(enabled);
}

bool QtControl::Enabled(QWidget const* window) const
{
    return Widget()->isEnabledTo(window);
}

}
