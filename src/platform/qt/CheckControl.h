#pragma once

#include "platform/qt/QtControl.h"

namespace velmora {

class ScriptCheckBox;

// A check box with its grayed third state: 0 cleared, 1 checked, 2 grayed.
class CheckControl final : public QtControl {
public:
    CheckControl(QWidget* window, Hooks const& hooks);

    QWidget* Widget() const override;
    void SetText(std::string const& text) override;
    std::string Text() const override;
    void SetValue(int value) override;
    int Value() const override;
    std::optional<std::string> Click(std::string const& item) override;

private:
    ScriptCheckBox* m_check;
};

}
