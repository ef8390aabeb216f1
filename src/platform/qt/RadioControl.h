#pragma once

#include "platform/qt/QtControl.h"

namespace velmora {

class RadioGroup;

// A captioned group of options; its items are the options.
class RadioControl final : public QtControl {
public:
    RadioControl(QWidget* window, Hooks const& hooks);

    QWidget* Widget() const override;
    void SetText(std::string const& text) override;
    std::string Text() const override;
    QWidget* FocusTarget() const override;
    void SetItems(QStringList const& items) override;
    QStringList Items() const override;
    void InsertItem(int index, QString const& item) override;
    void ReplaceItem(int index, QString const& item) override;
    void DeleteItem(int index) override;
    int SelectedIndex() const override;
    void SetSelectedIndex(int index) override;
    std::optional<std::string> Click(std::string const& item) override;
    std::optional<std::string> Choose(std::string const& item) override;

private:
    RadioGroup* m_group;
};

}
