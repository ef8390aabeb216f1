#pragma once

#include <QString>

namespace velmora {

// An item of a list box as its list keeps it.
struct ListItem {
    explicit ListItem(QString itemText)
        : text(std::move(itemText))
    {
    }

    QString text;
    // The part of its list's storage the item sits in; kept by ListItemSequence alone.
    void const* block { nullptr };
};

}
