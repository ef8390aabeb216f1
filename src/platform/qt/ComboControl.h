#pragma once

#include "platform/qt/QtControl.h"

class QComboBox;

namespace velmora {

// A combo box: an edit field with a drop-down list of items, or a drop-down list only.
// Its drop-down list is part of it: the focus in the list is still in the control.
class ComboControl final : public QtControl {
public:
    ComboControl(QWidget* window, Hooks const& hooks);

    QWidget* Widget() const override;
    // The edit field's text; a drop-down list selects the item equal to it, ignoring case.
    void SetText(std::string const& text) override;
    std::string Text() const override;
    void SetDropDownList() override;
    void SetItems(QStringList const& items) override;
    QStringList Items() const override;
    int ItemCount() const override;
    QString Item(int index) const override;
    void InsertItem(int index, QString const& item) override;
    void ReplaceItem(int index, QString const& item) override;
    void DeleteItem(int index) override;
    int SelectedIndex() const override;
    void SetSelectedIndex(int index) override;
    std::optional<std::string> Type(std::string const& text) override;
    std::optional<std::string> Choose(std::string const& item) override;

protected:
    bool PaintColours(QPalette& palette, QColor const& background, QColor const& foreground) override;

private:
    QComboBox* m_combo;
};

}
