#pragma once

#include "platform/qt/QtControl.h"

class QLabel;

namespace velmora {

// A status bar: a sunken panel along the window's bottom edge, as wide as the window.
class StatusControl final : public QtControl {
public:
    StatusControl(QWidget* window, int height);

    QWidget* Widget() const override;
    void SetText(std::string const& text) override;
    std::string Text() const override;
    void Dock(int windowWidth, int windowHeight) override;

private:
    QLabel* m_label;
    int m_height;
};

}
