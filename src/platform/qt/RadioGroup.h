#pragma once

#include <QGroupBox>
#include <QStringList>
#include <functional>
#include <vector>

class QButtonGroup;
class QRadioButton;
class QVBoxLayout;

namespace velmora {

// A captioned group of options of which at most one is selected. Unlike Qt's exclusive
// groups it can go back to none selected. Only the user's changes are reported.
class RadioGroup final : public QGroupBox {
public:
    RadioGroup(QWidget* parent, std::function<void()> userSelected);

    void SetItems(QStringList const& items);  // none selected afterwards
    QStringList Items() const;
    void InsertItem(int index, QString const& item);
    void ReplaceItem(int index, QString const& item);
    void DeleteItem(int index);

    int SelectedIndex() const;
    void SetSelectedIndex(int index);  // -1 or out of range: none
    // The first option whose text equals item, ignoring case; -1 when there is none.
    int IndexOf(QString const& item) const;
    QRadioButton* Button(int index) const;
    int Count() const { return static_cast<int>(m_buttons.size()); }

protected:
    // The arrow keys on an option.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Rebuild(QStringList const& items, int selected);

    std::function<void()> m_userSelected;
    QVBoxLayout* m_layout;
    QButtonGroup* m_group;
    std::vector<QRadioButton*> m_buttons;
    int m_scriptChanges { 0 };
};

}
