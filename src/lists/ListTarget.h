#pragma once

#include <string>
#include <vector>

namespace velmora {

// What LIST and the list functions see of a list: a numbered list of the script or a list
// or combo box of the dialog. The position of a control is its selection.
class ListTarget {
public:
    virtual ~ListTarget() = default;

    virtual int Count() = 0;
    virtual int Position() = 0;
    virtual void SetPosition(int position) = 0;
    virtual void Advance() = 0;
    // The item at the position; call only with a valid position.
    virtual std::string CurrentItem() = 0;
    virtual void DeleteCurrent() = 0;
    virtual void Add(std::string const& text) = 0;
    virtual void Insert(std::string const& text) = 0;
    virtual void Clear() = 0;
    // All items, in order, and all items replaced as adding them one by one would leave
    // them, in one step (the position goes back to the start).
    virtual std::vector<std::string> Items() = 0;
    virtual void ReplaceAll(std::vector<std::string> const& items) = 0;

    bool PositionValid() { return Position() >= 0 && Position() < Count(); }
    // Replaces the current item when the position is valid, otherwise adds.
    virtual void Put(std::string const& text) = 0;
};

}
