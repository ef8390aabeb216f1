#pragma once

#include "platform/qt/QtControl.h"

namespace velmora {

class PictureBox;

// A picture, optionally clickable with any mouse button.
class PictureControl final : public QtControl {
public:
    PictureControl(QWidget* window, Hooks const& hooks);

    QWidget* Widget() const override;
    bool SetPicture(QImage const& picture) override;
    void SetPictureLayout(bool autoSize, bool stretch, bool clickable, PictureCursor cursor) override;
    std::optional<std::string> ClickPicture(UserAction const& action) override;

private:
    PictureBox* m_picture;
};

}
