#include "programs/ParameterText.h"

namespace velmora {

namespace {

bool IsArgumentSeparator(char character)
{
    return character == ' ' || character == '\t';
}

}

std::vector<std::string> SplitParameterText(std::string_view text)
{
    std::vector<std::string> arguments;
    std::string current;
    // A quoted run makes an argument even when it is empty ("").
    bool inArgument = false;
    bool quoted = false;
    std::size_t position = 0;
    while (position < text.size()) {
        char character = text[position];
        if (!quoted && IsArgumentSeparator(character)) {
            if (inArgument) {
                arguments.push_back(std::move(current));
                current.clear();
                inArgument = false;
            }
            ++position;
            continue;
        }
        inArgument = true;
        if (character == '\\') {
            std::size_t count = 0;
            while (position < text.size() && text[position] == '\\') {
                ++count;
                ++position;
            }
            if (position < text.size() && text[position] == '"') {
                current.append(count / 2, '\\');
                if (count % 2 == 1) {
                    current += '"';
                    ++position;
                }
                // With an even count the quote acts on the next round.
            } else {
                current.append(count, '\\');
            }
            continue;
        }
        if (character == '"') {
            if (quoted && position + 1 < text.size() && text[position + 1] == '"') {
                current += '"';
                position += 2;
                continue;
            }
            quoted = !quoted;
            ++position;
            continue;
        }
        current += character;
        ++position;
    }
    if (inArgument)
        arguments.push_back(std::move(current));
    return arguments;
}

RunCommandLine SplitRunCommandLine(std::string_view text)
{
    RunCommandLine result;
    std::size_t position = 0;
    while (position < text.size() && text[position] != ' ') {
        if (text[position] == '"') {
            std::size_t closing = text.find('"', position + 1);
            if (closing == std::string_view::npos) {
                // An unclosed quote takes the whole rest into the program.
                result.program.append(text.substr(position + 1));
                return result;
            }
            result.program.append(text.substr(position + 1, closing - position - 1));
            position = closing + 1;
        } else {
            result.program += text[position];
            ++position;
        }
    }
    // The blank that ended the name is not part of it, also when nothing follows.
    std::size_t start = text.find_first_not_of(' ', position);
    if (start != std::string_view::npos)
        result.parameters = std::string(text.substr(start, MaximumParameterText));
    return result;
}

}
