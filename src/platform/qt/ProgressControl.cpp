#include "platform/qt/ProgressControl.h"

#include "platform/qt/WidgetColours.h"

#include <QProgressBar>
#include <algorithm>

namespace velmora {

ProgressControl::ProgressControl(QWidget* window)
    : QtControl(new QProgressBar(window))
    , m_progress(static_cast<QProgressBar*>(Object()))
{
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
}

QWidget* ProgressControl::Widget() const
{
    return m_progress;
}

void ProgressControl::SetValue(int value)
{
    m_progress->setValue(std::clamp(value, 0, 100));
}

int ProgressControl::Value() const
{
    return m_progress->value();
}

bool ProgressControl::PaintColours(QPalette& palette, QColor const& background, QColor const& foreground)
{
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Window, background);
    SetEnabledColour(palette, QPalette::Highlight, foreground);
    return false;
}

}
