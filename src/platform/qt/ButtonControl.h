#pragma once

#include "platform/qt/QtControl.h"

class QPushButton;

namespace velmora {

// A push button; it reports every push, asked or not.
class ButtonControl final : public QtControl {
public:
    ButtonControl(QWidget* window, Hooks const& hooks);

    QWidget* Widget() const override;
    void SetText(std::string const& text) override;
    std::string Text() const override;
    QPushButton* PushButton() const override { return m_button; }
    std::optional<std::string> Click(std::string const& item) override;

protected:
    bool PaintColours(QPalette& palette, QColor const& background, QColor const& foreground) override;

private:
    QPushButton* m_button;
};

}
