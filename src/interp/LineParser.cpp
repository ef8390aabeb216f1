#include "interp/LineParser.h"

#include "interp/ArgumentReader.h"
#include "interp/Conversions.h"
#include "interp/Runtime.h"
#include "interp/Variables.h"

#include <vector>

namespace velmora {

namespace {

// Longer names select no function (as in the textual call).
constexpr std::size_t LongestName = 128;
// Deeper nests are left to the textual path and its own limit.
constexpr int DeepestParsedNesting = 32;

// Builds the argument tree from the shared reading, and refuses any line whose meaning
// depends on rewriting it.
class TreeBuilder final : public ArgumentListener {
public:
    TreeBuilder(Runtime& runtime, ArgumentTree& tree)
        : m_runtime(runtime)
        , m_trees { &tree }
    {
    }

    void Text(std::size_t, std::string_view text, bool) override
    {
        ArgumentTree& tree = *m_trees.back();
        if (tree.pieces.empty() || tree.pieces.back().kind != ArgumentPiece::Kind::Text)
            tree.pieces.push_back(ArgumentPiece {});
        tree.pieces.back().text += text;
    }

    void Variable(std::size_t, char name) override
    {
        ArgumentPiece piece;
        piece.kind = ArgumentPiece::Kind::Variable;
        piece.variable = name;
        piece.slot = AssignableVariable(m_runtime, name);
        m_trees.back()->pieces.push_back(std::move(piece));
    }

    bool CallOpens(std::size_t, std::string_view rawName) override
    {
        if (static_cast<int>(m_calls.size()) >= DeepestParsedNesting || rawName.size() > LongestName)
            return false;
        FunctionHandle function = m_runtime.functionNames.Find(m_runtime.functions, rawName);
        if (!function || !m_runtime.functions.ReadsOnlyItsArguments(function))
            return false;
        ArgumentPiece call;
        call.kind = ArgumentPiece::Kind::Call;
        call.function = function;
        call.entry = m_runtime.functions.DirectEntry(function);
        call.numberForm = call.entry ? m_runtime.functions.NumberFormOf(function) : nullptr;
        ArgumentTree& tree = *m_trees.back();
        tree.pieces.push_back(std::move(call));
        m_calls.push_back(&tree.pieces.back());
        m_trees.push_back(nullptr);
        return true;
    }

    void CallArgument() override
    {
        if (m_trees.back())
            NoteNumbers(*m_trees.back());
        ArgumentPiece& call = *m_calls.back();
        call.arguments.emplace_back();
        m_trees.back() = &call.arguments.back();
    }

    void CallCloses() override
    {
        NoteNumbers(*m_trees.back());
        m_trees.pop_back();
        m_calls.pop_back();
    }

    // A quote left open runs to the line's end, which a plain argument may take; anything
    // else that does not read as written is the textual path's.
    bool Flaw(std::size_t, ArgumentFlaw flaw) override
    {
        if (flaw == ArgumentFlaw::ParenthesisInCall)
            return true;
        return flaw == ArgumentFlaw::UnclosedQuote && m_calls.empty();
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

private:
    Runtime& m_runtime;
    std::vector<ArgumentTree*> m_trees;  // the argument being filled, innermost last
    std::vector<ArgumentPiece*> m_calls;  // the open calls, innermost last
};

}

std::unique_ptr<ParsedLine> ParseFirstArgument(Runtime& runtime, std::string_view line, std::size_t position)
{
    auto parsed = std::make_unique<ParsedLine>();
    TreeBuilder builder(runtime, parsed->argument);
    ArgumentReader reader(line, builder);
    if (!reader.Argument(position))
        return nullptr;
    TreeBuilder::NoteNumbers(parsed->argument);
    auto const& pieces = parsed->argument.pieces;
    parsed->valueIsOneCall = pieces.size() == 1 && pieces.front().kind == ArgumentPiece::Kind::Call;
    parsed->resumePosition = static_cast<int>(position) + (position < line.size() ? 2 : 1);
    return parsed;
}

}
