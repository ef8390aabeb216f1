#pragma once

#include <QLabel>
#include <QPixmap>
#include <functional>

namespace velmora {

// A picture control: shown at its own size from the top left corner, stretched over the
// control, or with the control taking the picture's size. A clickable picture reports
// every mouse button that goes down on it.
class PictureBox final : public QLabel {
public:
    using ClickHandler = std::function<void(Qt::MouseButton button, QPoint point)>;

    PictureBox(QWidget* parent, ClickHandler clicked);

    void SetPicture(QPixmap const& picture);
    void SetFitting(bool autoSize, bool stretch);
    void SetClickable(bool clickable);
    bool Clickable() const { return m_clickable; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Fit();

    ClickHandler m_clicked;
    QPixmap m_picture;
    bool m_autoSize { false };
    bool m_clickable { false };
};

}
