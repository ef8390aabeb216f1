#pragma once

#include "platform/qt/QtControl.h"

class QListWidget;

namespace velmora {

// A list box with at most one selected item. Its text is the selected item.
class ListControl final : public QtControl {
public:
    ListControl(QWidget* window, Hooks const& hooks);

    QWidget* Widget() const override;
    // Selects the item equal to text, ignoring case; none when there is no such item.
    void SetText(std::string const& text) override;
    std::string Text() const override;
    void SetItems(QStringList const& items) override;
    QStringList Items() const override;
    void InsertItem(int index, QString const& item) override;
    void ReplaceItem(int index, QString const& item) override;
    void DeleteItem(int index) override;
    int SelectedIndex() const override;
    void SetSelectedIndex(int index) override;
    std::optional<std::string> Choose(std::string const& item) override;

protected:
    bool PaintColours(QPalette& palette, QColor const& background, QColor const& foreground) override;

private:
    QListWidget* m_list;
};

}
