#pragma once

#include "interp/ArgumentTree.h"

#include <memory>
#include <vector>

namespace velmora {

class Runtime;

// The parsed first arguments of assignment and condition lines, parsed when a line first
// runs (a loop runs the same few lines over and over).
class ParsedLines {
public:
    void Reset(std::size_t lineCount);
    // Null for a line that goes the textual way.
    ParsedLine const* For(Runtime& runtime, int line)
    {
        auto index = static_cast<std::size_t>(line);
        if (index < m_parsed.size() && m_parsed[index])
            return m_lines[index].get();
        return ParseOnce(runtime, index);
    }

private:
    ParsedLine const* ParseOnce(Runtime& runtime, std::size_t index);

    std::vector<std::unique_ptr<ParsedLine>> m_lines;
    std::vector<unsigned char> m_parsed;
};

}
