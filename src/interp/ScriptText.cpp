#include "interp/ScriptText.h"

namespace velmora {

namespace {

constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

}

std::vector<std::string> SplitScriptText(std::string_view content)
{
    if (content.starts_with(Utf8ByteOrderMark))
        content.remove_prefix(Utf8ByteOrderMark.size());
    std::vector<std::string> lines = SplitLines(content);
    if (!lines.empty() && lines.front().starts_with("#!"))
        lines.front().clear();
    return lines;
}

std::vector<std::string> SplitLines(std::string_view content)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(content.substr(start));
            break;
        }
        lines.emplace_back(content.substr(start, end - start));
        start = end + 1;
        if (content[end] == '\r' && start < content.size() && content[start] == '\n')
            ++start;
    }
    return lines;
}

}
