#pragma once

#include "platform/qt/QtControl.h"

class QLabel;

namespace velmora {

// A text: plain, aligned, wrapped or not, optionally sized to what it shows and clear of
// its own background.
class TextControl final : public QtControl {
public:
    explicit TextControl(QWidget* window);

    QWidget* Widget() const override;
    void SetText(std::string const& text) override;
    std::string Text() const override;
    void SetTextLayout(bool autoSize, bool wordWrap, TextAlignment alignment, bool transparent) override;

protected:
    void Refit() override;

private:
    QLabel* m_label;
    bool m_autoSize { false };
};

}
