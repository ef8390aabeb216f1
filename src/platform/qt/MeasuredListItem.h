#pragma once

#include <QListWidgetItem>
#include <QSize>
#include <QString>
#include <optional>

namespace velmora {

// An item of a list box that keeps the size its delegate measured, so that laying out the
// list measures each item once in its life, not at every layout: measuring a text is what
// a layout of many items spends its time on. Any change to the item forgets the size.
class MeasuredListItem final : public QListWidgetItem {
public:
    static constexpr int Kind = QListWidgetItem::UserType + 1;

    explicit MeasuredListItem(QString const& text)
        : QListWidgetItem(text, nullptr, Kind)
    {
    }

    void setData(int role, QVariant const& value) override
    {
        m_measured.reset();
        QListWidgetItem::setData(role, value);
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
    // Remembered from a const measuring call; not part of what the item shows.
    mutable std::optional<QSize> m_measured;
    mutable int m_round { 0 };
};

}
