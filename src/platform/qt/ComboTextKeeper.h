#pragma once

#include <QComboBox>
#include <QString>

namespace velmora {

// Qt fills the edit part of an empty combo box with the first item that arrives, and
// moves the selection when the selected item goes; the script's box keeps its text and
// has no selection until one is made. Kept for the length of one change of the items.
class ComboTextKeeper {
public:
    explicit ComboTextKeeper(QComboBox& combo)
        : m_combo(combo)
        , m_index(combo.currentIndex())
        , m_text(combo.currentText())
    {
    }
    ~ComboTextKeeper()
    {
        if (m_index >= 0 && m_index < m_combo.count() && m_combo.itemText(m_index) == m_text)
            m_combo.setCurrentIndex(m_index);
        else
            m_combo.setCurrentIndex(-1);
        if (m_combo.isEditable())
            m_combo.setEditText(m_text);
    }
    ComboTextKeeper(ComboTextKeeper const&) = delete;
    ComboTextKeeper& operator=(ComboTextKeeper const&) = delete;
    // The selected item moved to index.
    void Moved(int index) { m_index = index; }
    // The selected item went, and its text with it.
    void Deleted()
    {
        m_index = -1;
        m_text.clear();
    }
    int Index() const { return m_index; }

private:
    QComboBox& m_combo;
    int m_index;
    QString m_text;
};

}
