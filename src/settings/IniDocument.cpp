#include "settings/IniDocument.h"

#include "interp/Text.h"

#include <vector>

namespace velmora {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view DefaultLineEnd = "\n";
constexpr std::string_view LineBreaks("\r\n\0", 3);

// Offsets into the content: the text is [begin, end), its line end [end, next).
struct Line {
    std::size_t begin;
    std::size_t end;
    std::size_t next;
};

enum class LineKind { Other, Section, Key };

struct ParsedLine {
    LineKind kind { LineKind::Other };
    std::string_view name;   // section name or key, trimmed
    std::string_view value;  // after the "=", untrimmed
    std::size_t equals { 0 };  // offset of the "=" in the content
};

bool IsBlank(char character)
{
    return character == ' ' || character == '\t';
}

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::vector<Line> SplitLines(std::string_view content)
{
    std::vector<Line> lines;
    std::size_t position = content.starts_with(ByteOrderMark) ? ByteOrderMark.size() : 0;
    while (position < content.size()) {
        std::size_t end = content.find_first_of("\r\n", position);
        if (end == std::string_view::npos) {
            lines.push_back({ position, content.size(), content.size() });
            break;
        }
        std::size_t next = end + 1;
        if (content[end] == '\r' && next < content.size() && content[next] == '\n')
            ++next;
        lines.push_back({ position, end, next });
        position = next;
    }
    return lines;
}

ParsedLine Parse(std::string_view content, Line const& line)
{
    std::string_view text = content.substr(line.begin, line.end - line.begin);
    std::size_t first = 0;
    while (first < text.size() && IsBlank(text[first]))
        ++first;
    if (first < text.size() && text[first] == '[') {
        std::string_view name = text.substr(first + 1);
        return { LineKind::Section, TrimBlanks(name.substr(0, name.find(']'))), {}, 0 };
    }
    if (first < text.size() && text[first] == ';')
        return {};
    std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return {};
    return { LineKind::Key, TrimBlanks(text.substr(0, equals)), text.substr(equals + 1), line.begin + equals };
}

// A part of a name or value that cannot break the file's lines.
std::string_view UpToLineBreak(std::string_view text)
{
    return text.substr(0, text.find_first_of(LineBreaks));
}

struct SectionRange {
    std::size_t header;  // index of the section line
    std::size_t end;     // index of the next section line, or the line count
};

std::optional<SectionRange> FindSection(std::string_view content, std::vector<Line> const& lines, std::string_view section)
{
    for (std::size_t index = 0; index < lines.size(); ++index) {
        ParsedLine parsed = Parse(content, lines[index]);
        if (parsed.kind != LineKind::Section || !EqualIgnoringCase(parsed.name, section))
            continue;
        std::size_t end = index + 1;
        while (end < lines.size() && Parse(content, lines[end]).kind != LineKind::Section)
            ++end;
        return SectionRange { index, end };
    }
    return std::nullopt;
}

}

std::optional<std::string> ReadIniValue(std::string_view content, std::string_view section, std::string_view key)
{
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    if (key.empty())
        return std::nullopt;
    std::vector<Line> lines = SplitLines(content);
    std::optional<SectionRange> range = FindSection(content, lines, section);
    if (!range)
        return std::nullopt;
    for (std::size_t index = range->header + 1; index < range->end; ++index) {
        ParsedLine parsed = Parse(content, lines[index]);
        if (parsed.kind != LineKind::Key || !EqualIgnoringCase(parsed.name, key))
            continue;
        std::string_view value = TrimBlanks(parsed.value.substr(0, parsed.value.find('\0')));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        return std::string(value.substr(0, IniValueLimit));
    }
    return std::nullopt;
}

bool IsWritableIniName(std::string_view section, std::string_view key)
{
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    bool keyReadable = !key.empty() && key.find('=') == std::string_view::npos && key.front() != ';' && key.front() != '[';
    bool sectionReadable = section.find(']') == std::string_view::npos;
    bool singleLines = key.find_first_of(LineBreaks) == std::string_view::npos && section.find_first_of(LineBreaks) == std::string_view::npos;
    return keyReadable && sectionReadable && singleLines;
}

std::string WriteIniValue(std::string_view content, std::string_view section, std::string_view key, std::string_view value)
{
    if (!IsWritableIniName(section, key))
        return std::string(content);
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    value = UpToLineBreak(value);

    std::vector<Line> lines = SplitLines(content);
    std::string_view lineEnd = DefaultLineEnd;
    for (Line const& line : lines) {
        if (line.next > line.end) {
            lineEnd = content.substr(line.end, line.next - line.end);
            break;
        }
    }
    bool lastLineUnended = !lines.empty() && lines.back().next == lines.back().end;

    std::string newKeyLine = std::string(key) + "=" + std::string(value) + std::string(lineEnd);
    std::optional<SectionRange> range = FindSection(content, lines, section);
    if (!range) {
        std::string result(content);
        if (lastLineUnended)
            result += lineEnd;
        result += "[" + std::string(section) + "]" + std::string(lineEnd) + newKeyLine;
        return result;
    }

    std::size_t anchor = range->header;
    for (std::size_t index = range->header + 1; index < range->end; ++index) {
        ParsedLine parsed = Parse(content, lines[index]);
        if (parsed.kind != LineKind::Key)
            continue;
        if (EqualIgnoringCase(parsed.name, key)) {
            // Keep the line's own spelling of the key and its blanks around the "=".
            std::size_t keep = parsed.equals + 1;
            if (!value.empty() && !IsBlank(value.front()))
                while (keep < lines[index].end && IsBlank(content[keep]))
                    ++keep;
            std::string result(content.substr(0, keep));
            result += value;
            result += content.substr(lines[index].end);
            return result;
        }
        anchor = index;
    }

    Line const& after = lines[anchor];
    std::string result(content.substr(0, after.next));
    if (after.next == after.end)
        result += lineEnd;
    result += newKeyLine;
    result += content.substr(after.next);
    return result;
}

}
