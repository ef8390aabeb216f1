#include "platform/qt/StatusControl.h"

#include "platform/qt/QtText.h"

#include <QLabel>

namespace velmora {

StatusControl::StatusControl(QWidget* window, int height)
    : QtControl(new QLabel(window))
    , m_label(static_cast<QLabel*>(Object()))
{
    m_label->setTextFormat(Qt::PlainText);
    m_label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_label->setIndent(2);
    m_height = height > 0 ? height : m_label->sizeHint().height();
}

QWidget* StatusControl::Widget() const
{
    return m_label;
}

void StatusControl::SetText(std::string const& text)
{
    m_label->setText(ToQString(text));
}

std::string StatusControl::Text() const
{
    return ToUtf8(m_label->text());
}

void StatusControl::Dock(int windowWidth, int windowHeight)
{
    m_label->setGeometry(0, windowHeight - m_height, windowWidth, m_height);
}

}
