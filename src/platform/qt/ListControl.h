#pragma once

#include "platform/qt/QtControl.h"

class QListWidget;
class QTimer;

namespace velmora {

// A list box with at most one selected item. Its text is the selected item.
//
// Items added at the end are held back for a moment and handed to the widget together:
// every change of the widget's rows makes it lay out all of them again at the next event
// pass, and the script runs an event pass before each line, so a list filled one item a
// line would be laid out once per item. The held items are still items: they are counted,
// read and found like the others, and anything that needs them in the widget (a selection,
// a change inside the list, a person looking) shows them first.
class ListControl final : public QtControl {
public:
    ListControl(QWidget* window, Hooks const& hooks);

    QWidget* Widget() const override;
    // Selects the item equal to text, ignoring case; none when there is no such item.
    void SetText(std::string const& text) override;
    std::string Text() const override;
    void SetItems(QStringList const& items) override;
    QStringList Items() const override;
    int ItemCount() const override;
    QString Item(int index) const override;
    void ShowHeldItems() override;
    void InsertItem(int index, QString const& item) override;
    void ReplaceItem(int index, QString const& item) override;
    void DeleteItem(int index) override;
    int SelectedIndex() const override;
    void SetSelectedIndex(int index) override;
    std::optional<std::string> Choose(std::string const& item) override;

protected:
    bool PaintColours(QPalette& palette, QColor const& background, QColor const& foreground) override;

private:
    void Hold(QString const& item);

    QListWidget* m_list;
    QTimer* m_showTimer;  // shows the held items once they have waited long enough
    QStringList m_held;  // the last items, not yet in the widget
};

}
