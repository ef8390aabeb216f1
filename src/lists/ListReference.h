#pragma once

#include "lists/ListTarget.h"

#include <memory>
#include <optional>
#include <string>

namespace velmora {

class Runtime;
class ScriptList;

// A list argument resolved: a numbered list 1 to 9 (which may not exist yet) or a list or
// combo box of the dialog.
class ListReference {
public:
    // Clears ErrorCode on success; sets it to 4 and gives nothing otherwise.
    static std::optional<ListReference> Resolve(Runtime& runtime, std::string const& argument);

    bool IsScriptList() const { return m_number > 0; }
    int Number() const { return m_number; }
    // The list, or nothing for a numbered list that does not exist.
    ListTarget* Target();

private:
    ListReference(Runtime& runtime, int number, std::shared_ptr<ListTarget> control);

    Runtime* m_runtime;
    int m_number;
    std::shared_ptr<ListTarget> m_control;
};

}
