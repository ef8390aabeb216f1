#pragma once

#include <stdexcept>

namespace velmora {

// Calls nest through the native stack (the scanner evaluates an argument's calls before
// the outer one runs). The bound lies far beyond any real script and far below what the
// stack holds: a deeper nest ends the run with the unexpected-error report, never a crash.
inline constexpr int DeepestNesting = 500;

// Counts one call under way for as long as it runs.
class NestingLevel {
public:
    explicit NestingLevel(int& depth)
        : m_depth(depth)
    {
        if (m_depth >= DeepestNesting)
            throw std::length_error("function calls nested too deeply");
        ++m_depth;
    }
    ~NestingLevel() { --m_depth; }
    NestingLevel(NestingLevel const&) = delete;
    NestingLevel& operator=(NestingLevel const&) = delete;

private:
    int& m_depth;
};

}
