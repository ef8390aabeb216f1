#include "platform/qt/PictureControl.h"

#include "platform/qt/PictureBox.h"
#include "platform/qt/SimulatedUser.h"

#include <QPixmap>

namespace velmora {

namespace {

std::optional<MouseButton> FromQtButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return MouseButton::Left;
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    default:
        return std::nullopt;
    }
}

Qt::MouseButton ToQtButton(MouseButton button)
{
    switch (button) {
    case MouseButton::Right:
        return Qt::RightButton;
    case MouseButton::Middle:
        return Qt::MiddleButton;
    case MouseButton::Left:
        break;
    }
    return Qt::LeftButton;
}

}

PictureControl::PictureControl(QWidget* window, Hooks const& hooks)
    : QtControl(new PictureBox(window, [clicked = hooks.pictureClicked](Qt::MouseButton button, QPoint point) {
        if (std::optional<MouseButton> pressed = FromQtButton(button))
            clicked(*pressed, point.x(), point.y());
    }))
    , m_picture(static_cast<PictureBox*>(Object()))
{
}

QWidget* PictureControl::Widget() const
{
    return m_picture;
}

bool PictureControl::SetPicture(QImage const& picture)
{
    if (picture.isNull())
        return false;
    m_picture->SetPicture(QPixmap::fromImage(picture));
    return true;
}

void PictureControl::SetPictureLayout(bool autoSize, bool stretch, bool clickable, PictureCursor cursor)
{
    m_picture->SetFitting(autoSize, stretch);
    m_picture->SetClickable(clickable);
    switch (cursor) {
    case PictureCursor::Default:
        m_picture->unsetCursor();
        break;
    case PictureCursor::Hand:
        m_picture->setCursor(Qt::PointingHandCursor);
        break;
    case PictureCursor::Cross:
        m_picture->setCursor(Qt::CrossCursor);
        break;
    }
}

std::optional<std::string> PictureControl::ClickPicture(UserAction const& action)
{
    QPoint point(action.x, action.y);
    if (!m_picture->rect().contains(point))
        return "the point is outside the picture";
    if (!m_picture->Clickable())
        return "the picture is not clickable";
    SimulateClick(*m_picture, point, ToQtButton(action.button));
    return std::nullopt;
}

}
