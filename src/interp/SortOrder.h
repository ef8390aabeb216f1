#pragma once

// The one order of the language's sorted lists, numbered lists and sorted list and combo
// boxes alike: texts ordered by their bytes with ASCII letters folded to one case. "apple"
// and "Apple" are equal, other letters compare by their UTF-8 bytes ("É" before "é"), and
// nothing depends on the user's locale or the toolkit.

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

int CompareIgnoringCase(std::string_view left, std::string_view right);
bool LessIgnoringCase(std::string_view left, std::string_view right);

// Where a new item goes among sorted items, after every item that does not come later.
// The items are read one at a time, itemAt(index) for index 0 to count - 1, so that items
// kept elsewhere (in a window) are not copied to find the place.
template <typename ItemAt>
int SortedPosition(int count, ItemAt const& itemAt, std::string_view item)
{
    int first = 0;
    int last = count;
    while (first < last) {
        int middle = first + (last - first) / 2;
        if (LessIgnoringCase(item, itemAt(middle)))
            last = middle;
        else
            first = middle + 1;
    }
    return first;
}

// The places of items in sorted order, equal ones in their first order: element i is the
// index of the item that comes i-th.
std::vector<int> SortedOrder(std::vector<std::string> const& items);

}
