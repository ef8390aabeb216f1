#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velmora {

struct CommandEntry;

enum class LineKind : std::uint8_t { Inert, Assignment, Command, Unrecognised };

// What the main loop decides about a line before expanding anything in it. It depends
// on the line's text alone, so it is worked out once per script.
struct LineShape {
    LineKind kind { LineKind::Inert };
    int scanPosition { 1 };  // ScanPos after the command word
    CommandEntry const* command { nullptr };
    std::string commandWord;  // upper-cased
};

enum class BlockWord : std::uint8_t { Other, If, Else, End };

BlockWord BlockWordClass(std::string_view line);
LineShape ClassifyLine(std::string_view line);

class ScriptAnalysis {
public:
    void Analyse(std::vector<std::string> const& lines);

    LineShape const& Shape(int index) const { return m_shapes[static_cast<std::size_t>(index)]; }

    // Index of the first line ":" + name (ignoring case), or -1.
    int FindLabel(std::string_view name) const;

    // The matching ELSE or END after an IF line (countElse) or the matching END after an
    // ELSE line; -1 when the script ends first.
    int SkipTarget(int fromLine, bool countElse);

private:
    std::vector<LineShape> m_shapes;
    std::vector<BlockWord> m_blockWords;
    std::unordered_map<std::string, int> m_labels;  // upper-cased name -> first line
    std::vector<int> m_ifTargets;
    std::vector<int> m_elseTargets;
};

}
