#include "interp/ScriptAnalysis.h"

#include "interp/Commands.h"
#include "interp/KeywordTable.h"
#include "interp/Text.h"

namespace velmora {

namespace {

constexpr int NotComputed = -2;

}

BlockWord BlockWordClass(std::string_view line)
{
    if (line.empty())
        return BlockWord::Other;
    std::size_t start = 0;
    while (line[start] == ' ' && start + 1 < line.size())
        ++start;
    if (start + 1 >= line.size())
        return BlockWord::Other;
    // Without a blank after it, the word stops before the line's last character.
    std::size_t end = line.find(' ', start);
    if (end == std::string_view::npos)
        end = line.size() - 1;
    std::string word = UpperCase(line.substr(start, end - start));
    if (word.front() != 'E' && word.front() != 'I')
        return BlockWord::Other;
    constexpr std::string_view Words = "IFELSEND";
    switch (KeywordPosition(Words, word)) {
    case KeywordAt(Words, "IF"):
        return BlockWord::If;
    case KeywordAt(Words, "ELSE"):
        return BlockWord::Else;
    case KeywordAt(Words, "END"):
        return BlockWord::End;
    default:
        return BlockWord::Other;
    }
}

LineShape ClassifyLine(std::string_view line)
{
    LineShape shape;
    int length = static_cast<int>(line.size());
    if (length == 0 || line.front() == ':')
        return shape;
    int position = 1;
    while (line[static_cast<std::size_t>(position - 1)] == ' ' && position < length)
        ++position;
    if (position == length)
        return shape;
    int wordStart = position;
    ++position;
    while (position <= length && line[static_cast<std::size_t>(position - 1)] != ' ')
        ++position;
    shape.scanPosition = position;
    shape.commandWord = UpperCase(line.substr(static_cast<std::size_t>(wordStart - 1), static_cast<std::size_t>(position - wordStart)));
    char first = shape.commandWord.front();
    if (first == '\r')
        return shape;
    if (first == '%') {
        shape.kind = LineKind::Assignment;
        return shape;
    }
    shape.command = FindCommand(shape.commandWord);
    shape.kind = shape.command ? LineKind::Command : LineKind::Unrecognised;
    return shape;
}

void ScriptAnalysis::Analyse(std::vector<std::string> const& lines)
{
    m_shapes.clear();
    m_blockWords.clear();
    m_labels.clear();
    m_shapes.reserve(lines.size());
    m_blockWords.reserve(lines.size());
    for (std::size_t index = 0; index < lines.size(); ++index) {
        std::string const& line = lines[index];
        m_shapes.push_back(ClassifyLine(line));
        m_blockWords.push_back(BlockWordClass(line));
        if (!line.empty() && line.front() == ':')
            m_labels.try_emplace(UpperCase(std::string_view(line).substr(1)), static_cast<int>(index));
    }
    m_ifTargets.assign(lines.size(), NotComputed);
    m_elseTargets.assign(lines.size(), NotComputed);
}

int ScriptAnalysis::FindLabel(std::string_view name) const
{
    auto found = m_labels.find(UpperCase(name));
    return found == m_labels.end() ? -1 : found->second;
}

int ScriptAnalysis::SkipTarget(int fromLine, bool countElse)
{
    int& cached = (countElse ? m_ifTargets : m_elseTargets)[static_cast<std::size_t>(fromLine)];
    if (cached != NotComputed)
        return cached;
    int lineCount = static_cast<int>(m_blockWords.size());
    int depth = 1;
    int index = fromLine;
    do {
        ++index;
        if (index < lineCount) {
            switch (m_blockWords[static_cast<std::size_t>(index)]) {
            case BlockWord::If:
                ++depth;
                break;
            case BlockWord::End:
                --depth;
                break;
            case BlockWord::Else:
                // Only an ELSE of the block being skipped ends an IF's false branch.
                if (countElse && depth == 1)
                    depth = 0;
                break;
            case BlockWord::Other:
                break;
            }
        }
    } while (depth >= 1 && index < lineCount);
    cached = index < lineCount ? index : -1;
    return cached;
}

}
