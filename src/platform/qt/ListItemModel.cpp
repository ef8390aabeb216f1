#include "platform/qt/ListItemModel.h"

#include <algorithm>

namespace velmora {

ListItemModel::ListItemModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

QString ListItemModel::Text(int index) const
{
    return index >= 0 && index < Count() ? m_items.At(index).text : QString();
}

QStringList ListItemModel::Texts() const
{
    QStringList texts;
    texts.reserve(Count());
    for (ListItem const* item : m_items.All())
        texts << item->text;
    return texts;
}

void ListItemModel::Hold(int index, QString const& text)
{
    if (index != Count())
        m_heldAtEnd = false;
    m_held.push_back(&m_items.Insert(index, std::make_unique<ListItem>(text)));
}

void ListItemModel::ShowHeld()
{
    if (m_held.empty())
        return;
    if (m_heldAtEnd) {
        // The usual fill: one range at the end.
        beginInsertRows({}, static_cast<int>(m_rows.size()), Count() - 1);
        for (ListItem* item : m_held)
            m_rows.emplace_back(*item);
        m_held.clear();
        endInsertRows();
        return;
    }
    // Where the held items are now; the rows the view has keep their order among them.
    std::vector<std::pair<int, ListItem*>> placed;
    placed.reserve(m_held.size());
    for (ListItem* item : m_held)
        placed.emplace_back(m_items.IndexOf(*item), item);
    std::sort(placed.begin(), placed.end());
    // Merged in place from the back: only the rows after the first held item move, and
    // the array is not made anew at every showing.
    std::size_t shown = m_rows.size();
    m_rows.resize(static_cast<std::size_t>(Count()), MeasuredListItem(*placed.front().second));
    std::size_t to = m_rows.size();
    for (auto entry = placed.rbegin(); entry != placed.rend(); ++entry) {
        auto index = static_cast<std::size_t>(entry->first);
        while (to > index + 1)
            m_rows[--to] = m_rows[--shown];
        m_rows[--to] = MeasuredListItem(*entry->second);
    }
    // The view learns of the held items in the order of their indexes, each run of
    // neighbours at once: then every index is the row the item gets in the view, as the
    // items before it are in the view by then. Rows, selection and current item move with
    // their items as they would for single inserts.
    m_announcing.clear();
    for (auto const& entry : placed)
        m_announcing.push_back(entry.first);
    m_announced = 0;
    while (m_announced < m_announcing.size()) {
        std::size_t last = m_announced;
        while (last + 1 < m_announcing.size() && m_announcing[last + 1] == m_announcing[last] + 1)
            ++last;
        beginInsertRows({}, m_announcing[m_announced], m_announcing[last]);
        m_announced = last + 1;
        endInsertRows();
    }
    m_announcing.clear();
    m_announced = 0;
    m_held.clear();
    m_heldAtEnd = true;
}

MeasuredListItem const& ListItemModel::AtRow(int row) const
{
    // Held items not yet announced are not rows; those before the row are skipped. The
    // k-th of them (from 0) would be row (its index - k), which never falls as k grows.
    std::size_t low = m_announced;
    std::size_t high = m_announcing.size();
    while (low < high) {
        std::size_t middle = low + (high - low) / 2;
        if (m_announcing[middle] - static_cast<int>(middle - m_announced) <= row)
            low = middle + 1;
        else
            high = middle;
    }
    return m_rows[static_cast<std::size_t>(row) + (low - m_announced)];
}

void ListItemModel::SetTexts(QStringList const& texts)
{
    beginResetModel();
    m_held.clear();
    m_heldAtEnd = true;
    m_rows.clear();
    m_items.Clear();
    m_rows.reserve(static_cast<std::size_t>(texts.size()));
    for (QString const& text : texts)
        m_rows.emplace_back(m_items.Insert(Count(), std::make_unique<ListItem>(text)));
    endResetModel();
}

void ListItemModel::Replace(int index, QString const& text)
{
    ShowHeld();
    if (index < 0 || index >= Count())
        return;
    m_rows[static_cast<std::size_t>(index)].SetText(text);
    QModelIndex row = this->index(index);
    emit dataChanged(row, row);
}

void ListItemModel::Remove(int index)
{
    ShowHeld();
    if (index < 0 || index >= Count())
        return;
    beginRemoveRows({}, index, index);
    m_rows.erase(m_rows.begin() + index);
    m_items.Remove(index);
    endRemoveRows();
}

int ListItemModel::IndexOfRow(int row) const
{
    if (row < 0 || row >= rowCount())
        return -1;
    return m_held.empty() || m_heldAtEnd ? row : m_items.IndexOf(AtRow(row).Item());
}

MeasuredListItem const* ListItemModel::ItemAtRow(QModelIndex const& row) const
{
    return row.isValid() && row.model() == this && row.row() < rowCount() ? &AtRow(row.row()) : nullptr;
}

int ListItemModel::rowCount(QModelIndex const& parent) const
{
    if (parent.isValid())
        return 0;
    return static_cast<int>(m_rows.size() - (m_announcing.size() - m_announced));
}

QVariant ListItemModel::data(QModelIndex const& index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    MeasuredListItem const* item = ItemAtRow(index);
    return item ? QVariant(item->Text()) : QVariant();
}

Qt::ItemFlags ListItemModel::flags(QModelIndex const& index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

}
