#include "interp/SortOrder.h"

#include <algorithm>
#include <numeric>

namespace velmora {

namespace {

char FoldCase(char character)
{
    return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
}

}

int CompareIgnoringCase(std::string_view left, std::string_view right)
{
    std::size_t length = std::min(left.size(), right.size());
    for (std::size_t index = 0; index < length; ++index) {
        auto a = static_cast<unsigned char>(FoldCase(left[index]));
        auto b = static_cast<unsigned char>(FoldCase(right[index]));
        if (a != b)
            return a < b ? -1 : 1;
    }
    return left.size() == right.size() ? 0 : (left.size() < right.size() ? -1 : 1);
}

bool LessIgnoringCase(std::string_view left, std::string_view right)
{
    return CompareIgnoringCase(left, right) < 0;
}

std::vector<int> SortedOrder(std::vector<std::string> const& items)
{
    std::vector<int> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&items](int left, int right) {
        return LessIgnoringCase(items[static_cast<std::size_t>(left)], items[static_cast<std::size_t>(right)]);
    });
    return order;
}

}
