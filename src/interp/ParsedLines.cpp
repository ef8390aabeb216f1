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
    std::string* slot = target.size() > 1 && target.front() == '%' ? AssignableVariable(runtime, target[1]) : nullptr;
    parsed->target = slot;
    if (!parsed->argument.pieces.empty()) {
        ArgumentPiece const& first = parsed->argument.pieces.front();
        parsed->appendsToTarget = slot && first.kind == ArgumentPiece::Kind::Variable && slot == AssignableVariable(runtime, first.variable);
    }
    return parsed;
}

bool ReadsConditionFirst(LineShape const& shape)
{
    return shape.command && (shape.command->handler == IfCommand || shape.command->handler == UntilCommand);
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
    else if (shape.kind == LineKind::Command && ReadsConditionFirst(shape))
        m_lines[index] = ParseFirstArgument(runtime, text, static_cast<std::size_t>(shape.scanPosition - 1));
    return m_lines[index].get();
}

}
