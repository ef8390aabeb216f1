#pragma once

#include "interp/SortOrder.h"
#include "lists/ListTarget.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// An operation a list cannot do (PUT or INSERT on a sorted list, INSERT beyond the end):
// the run ends with the unexpected-error report.
struct ListRefusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One of the script's numbered lists. A sorted list keeps its items in order and drops an
// added item equal to one it has; adds are gathered and merged when the list is next read,
// so that filling a sorted list costs n log n, not n squared.
class ScriptList final : public ListTarget {
public:
    explicit ScriptList(bool sorted)
        : m_sorted(sorted)
    {
    }

    bool Sorted() const { return m_sorted; }

    int Count() override;
    int Position() override { return m_position; }
    void SetPosition(int position) override { m_position = position; }
    void Advance() override { ++m_position; }
    std::string CurrentItem() override;
    void DeleteCurrent() override;
    void Add(std::string const& text) override;
    void Insert(std::string const& text) override;
    void Put(std::string const& text) override;
    void Clear() override;
    std::vector<std::string> Items() override;
    void ReplaceAll(std::vector<std::string> const& items) override;

private:
    void MergePending();

    bool m_sorted;
    int m_position { 0 };
    std::vector<std::string> m_items;
    std::vector<std::string> m_pending;
};

}
