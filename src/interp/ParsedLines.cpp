#include "interp/ParsedLines.h"

#include "interp/Commands.h"
#include "interp/ControlFlow.h"
#include "interp/LineParser.h"
#include "interp/Runtime.h"
#include "interp/Variables.h"

namespace velmora {

namespace {

std::unique_ptr<ParsedLine> ParseAssignment(Runtime& runtime, std::string_view line, LineShape const& shape)
{
    // Blanks and "=" signs up to the value, as the assignment reads them.
    auto position = static_cast<std::size_t>(shape.scanPosition - 1);
    bool equalsSeen = false;
    while (position < line.size() && (line[position] == ' ' || line[position] == '=')) {
        equalsSeen = equalsSeen || line[position] == '=';
        ++position;
    }
    if (!equalsSeen)
        return nullptr;
    auto parsed = ParseFirstArgument(runtime, line, position);
    if (!parsed)
        return nullptr;
    std::string_view target = shape.commandWord;
    VariableValue* slot = target.size() > 1 && target.front() == '%' ? AssignableVariable(runtime, target[1]) : nullptr;
    parsed->target = slot;
    if (!parsed->argument.pieces.empty()) {
        ArgumentPiece const& first = parsed->argument.pieces.front();
        parsed->appendsToTarget = slot && first.kind == ArgumentPiece::Kind::Variable && slot == AssignableVariable(runtime, first.variable);
        if (parsed->appendsToTarget) {
            std::string literal;
            bool literalOnly = true;
            for (auto piece = parsed->argument.pieces.begin() + 1; piece != parsed->argument.pieces.end() && literalOnly; ++piece) {
                literalOnly = piece->kind == ArgumentPiece::Kind::Text;
                literal += piece->text;
            }
            if (literalOnly)
                parsed->appendedLiteral = std::move(literal);
        }
    }
    return parsed;
}

bool IsJump(LineShape const& shape)
{
    return shape.command->handler == GotoCommand || shape.command->handler == GosubCommand;
}

// Commands whose first argument is evaluated ahead from the parsed line. Each reads that
// argument and nothing else of its line, so the main loop does not copy the line for them.
bool ReadsPreparedArgument(LineShape const& shape)
{
    if (!shape.command)
        return false;
    CommandHandler handler = shape.command->handler;
    return handler == IfCommand || handler == UntilCommand || IsJump(shape);
}

std::unique_ptr<ParsedLine> ParseCommand(Runtime& runtime, std::string_view line, LineShape const& shape)
{
    auto parsed = ParseFirstArgument(runtime, line, static_cast<std::size_t>(shape.scanPosition - 1));
    // A label written out is looked up once; the line keeps where it leads.
    if (parsed && IsJump(shape) && parsed->argument.pieces.size() == 1 && parsed->argument.pieces.front().kind == ArgumentPiece::Kind::Text)
        parsed->labelLine = runtime.analysis.FindLabel(parsed->argument.pieces.front().text);
    // A condition that is one call: whether it holds is all its command reads.
    CommandHandler handler = shape.command->handler;
    if (parsed)
        parsed->truthOfCall = parsed->valueIsOneCall && (handler == IfCommand || handler == UntilCommand);
    return parsed;
}

}

void ParsedLines::Reset(std::size_t lineCount)
{
    m_lines.clear();
    m_lines.resize(lineCount);
    m_parsed.assign(lineCount, 0);
}

ParsedLine const* ParsedLines::ParseOnce(Runtime& runtime, std::size_t index)
{
    if (index >= m_parsed.size())
        return nullptr;
    m_parsed[index] = 1;
    LineShape const& shape = runtime.analysis.Shape(static_cast<int>(index));
    std::string_view text = runtime.ScriptStore[index];
    if (shape.kind == LineKind::Assignment)
        m_lines[index] = ParseAssignment(runtime, text, shape);
    else if (shape.kind == LineKind::Command && ReadsPreparedArgument(shape))
        m_lines[index] = ParseCommand(runtime, text, shape);
    return m_lines[index].get();
}

}
