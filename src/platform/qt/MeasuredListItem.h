#pragma once

#include "platform/qt/ListItem.h"

#include <QSize>
#include <optional>

namespace velmora {

// A row of a list box's view: its item, with the size its delegate measured, so that
// laying out the list measures each item once in its life, not at every layout: measuring
// a text is what a layout of many items spends its time on. The rows lie side by side in
// the view's order, so a layout reads the sizes in one sweep through memory. A new text
// forgets the size.
class MeasuredListItem final {
public:
    explicit MeasuredListItem(ListItem& item)
        : m_item(&item)
    {
    }

    ListItem const& Item() const { return *m_item; }
    QString const& Text() const { return m_item->text; }
    void SetText(QString text)
    {
        m_item->text = std::move(text);
        m_measured.reset();
    }

    // The size measured in this round of measuring, if it was.
    std::optional<QSize> Measured(int round) const
    {
        return m_measured && m_round == round ? m_measured : std::nullopt;
    }
    void Remember(QSize size, int round) const
    {
        m_measured = size;
        m_round = round;
    }

private:
    ListItem* m_item;
    // Remembered from a const measuring call; not part of what the item shows.
    mutable std::optional<QSize> m_measured;
    mutable int m_round { 0 };
};

}
