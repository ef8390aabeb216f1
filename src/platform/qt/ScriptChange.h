#pragma once

namespace velmora {

// Marks the span of a change the script made, so that the signals it causes are not
// taken for the user's doing. Nests.
class ScriptChange {
public:
    explicit ScriptChange(int& depth)
        : m_depth(depth)
    {
        ++m_depth;
    }
    ~ScriptChange() { --m_depth; }
    ScriptChange(ScriptChange const&) = delete;
    ScriptChange& operator=(ScriptChange const&) = delete;

private:
    int& m_depth;
};

}
