#include "interp/LineParser.h"

#include "interp/Conversions.h"
#include "interp/Runtime.h"
#include "interp/Variables.h"

#include <optional>

namespace velmora {

namespace {

// Longer names select no function (as in the textual call).
constexpr std::size_t LongestName = 128;
// Deeper nests are left to the textual path and its own limit.
constexpr int DeepestParsedNesting = 32;

class Parser {
public:
    Parser(Runtime& runtime, std::string_view line)
        : m_runtime(runtime)
        , m_line(line)
        , m_size(line.size())
    {
    }

    // The argument the scanner reads from position (blanks before it skipped); position ends
    // on the comma that ends it or past the line.
    std::optional<ArgumentTree> TopLevelArgument(std::size_t& position)
    {
        ArgumentTree tree;
        if (position >= m_size)
            return tree;
        while (position + 1 < m_size && m_line[position] == ' ')
            ++position;
        while (position < m_size && m_line[position] != ',') {
            if (!Piece(tree, position, false, 0))
                return std::nullopt;
        }
        NoteNumbers(tree);
        return tree;
    }

private:
    // Reads the piece at position, in a call's argument or at the top of the line.
    bool Piece(ArgumentTree& tree, std::size_t& position, bool insideCall, int depth)
    {
        char character = m_line[position];
        if (character == '"') {
            std::size_t closing = m_line.find('"', position + 1);
            // A quote left open runs to the line's end; inside a call that leaves no ")".
            if (closing == std::string_view::npos && insideCall)
                return false;
            std::size_t stop = closing == std::string_view::npos ? m_size : closing;
            AppendText(tree, m_line.substr(position + 1, stop - position - 1));
            position = closing == std::string_view::npos ? m_size : closing + 1;
            return true;
        }
        if (character == '%' && position + 1 < m_size && VariableForName(m_runtime, m_line[position + 1])) {
            ArgumentPiece piece;
            piece.kind = ArgumentPiece::Kind::Variable;
            piece.variable = m_line[position + 1];
            piece.slot = AssignableVariable(m_runtime, piece.variable);
            tree.pieces.push_back(std::move(piece));
            position += 2;
            return true;
        }
        if (character == '@')
            return Call(tree, position, depth);
        AppendText(tree, m_line.substr(position, 1));
        ++position;
        return true;
    }

    // Literal texts that spell whole numbers keep them: functions read them without digits.
    static void NoteNumbers(ArgumentTree& tree)
    {
        for (ArgumentPiece& piece : tree.pieces) {
            if (piece.kind == ArgumentPiece::Kind::Text)
                piece.number = WrittenInteger(piece.text);
        }
        if (tree.pieces.size() != 1)
            return;
        ArgumentPiece const& only = tree.pieces.front();
        if (only.kind == ArgumentPiece::Kind::Text)
            tree.literalNumber = only.number;
        else if (only.kind == ArgumentPiece::Kind::Variable)
            tree.numberVariable = only.slot;
    }

    static void AppendText(ArgumentTree& tree, std::string_view text)
    {
        if (tree.pieces.empty() || tree.pieces.back().kind != ArgumentPiece::Kind::Text)
            tree.pieces.push_back(ArgumentPiece {});
        tree.pieces.back().text += text;
    }

    // "@NAME(a,b)" at position: the name runs to the first "(" that is not the line's last
    // character; each argument skips its leading blanks and ends at "," or ")".
    bool Call(ArgumentTree& tree, std::size_t& position, int depth)
    {
        if (depth >= DeepestParsedNesting)
            return false;
        std::size_t open = position + 2;
        while (open + 1 < m_size && m_line[open] != '(')
            ++open;
        if (open + 1 >= m_size)
            return false;
        std::string_view rawName = m_line.substr(position + 1, open - position - 1);
        if (rawName.size() > LongestName)
            return false;
        FunctionHandle function = m_runtime.functionNames.Find(m_runtime.functions, rawName);
        if (!function || !m_runtime.functions.ReadsOnlyItsArguments(function))
            return false;
        ArgumentPiece call;
        call.kind = ArgumentPiece::Kind::Call;
        call.function = function;
        call.entry = m_runtime.functions.DirectEntry(function);
        call.numberForm = call.entry ? m_runtime.functions.NumberFormOf(function) : nullptr;
        std::size_t at = open;
        for (;;) {
            if (m_line[at] != ')')
                ++at;
            while (at + 1 < m_size && m_line[at] == ' ')
                ++at;
            ArgumentTree argument;
            while (at + 1 < m_size && m_line[at] != ',' && m_line[at] != ')') {
                if (!Piece(argument, at, true, depth + 1))
                    return false;
            }
            if (at >= m_size)
                return false;
            NoteNumbers(argument);
            call.arguments.push_back(std::move(argument));
            if (m_line[at] == ')')
                break;
            if (m_line[at] != ',' || at + 1 >= m_size)
                return false;
        }
        position = at + 1;
        tree.pieces.push_back(std::move(call));
        return true;
    }

    Runtime& m_runtime;
    std::string_view m_line;
    std::size_t m_size;
};

}

std::unique_ptr<ParsedLine> ParseFirstArgument(Runtime& runtime, std::string_view line, std::size_t position)
{
    Parser parser(runtime, line);
    auto argument = parser.TopLevelArgument(position);
    if (!argument)
        return nullptr;
    auto parsed = std::make_unique<ParsedLine>();
    parsed->argument = std::move(*argument);
    auto const& pieces = parsed->argument.pieces;
    parsed->valueIsOneCall = pieces.size() == 1 && pieces.front().kind == ArgumentPiece::Kind::Call;
    parsed->resumePosition = static_cast<int>(position) + (position < line.size() ? 2 : 1);
    return parsed;
}

}
