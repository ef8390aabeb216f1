#include "platform/qt/PictureBox.h"

#include <QContextMenuEvent>
#include <QMouseEvent>

namespace velmora {

PictureBox::PictureBox(QWidget* parent, ClickHandler clicked)
    : QLabel(parent)
    , m_clicked(std::move(clicked))
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void PictureBox::SetPicture(QPixmap const& picture)
{
    m_picture = picture;
    setPixmap(m_picture);
    Fit();
}

void PictureBox::SetFitting(bool autoSize, bool stretch)
{
    m_autoSize = autoSize;
    setScaledContents(stretch);
    Fit();
}

void PictureBox::SetClickable(bool clickable)
{
    m_clickable = clickable;
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    if (!m_clickable) {
        QLabel::mousePressEvent(event);
        return;
    }
    event->accept();
    m_clicked(event->button(), event->position().toPoint());
}

void PictureBox::contextMenuEvent(QContextMenuEvent* event)
{
    // The right button on a clickable picture is the script's click, not the window's
    // popup menu.
    if (m_clickable)
        event->accept();
    else
        QLabel::contextMenuEvent(event);
}

void PictureBox::Fit()
{
    if (m_autoSize && !m_picture.isNull())
        resize(m_picture.deviceIndependentSize().toSize());
}

}
