#include "host/ScriptChecker.h"

#include "interp/Commands.h"
#include "interp/FunctionEntry.h"
#include "interp/Options.h"
#include "interp/Text.h"

#include <algorithm>
#include <map>
#include <optional>

namespace velmora {

namespace {

constexpr int VariableLetters = 26;

int VariableLetterIndex(char name)
{
    char upper = UpperCaseLetter(name);
    return upper >= 'A' && upper <= 'Z' ? upper - 'A' : -1;
}

// How many single-character edits turn one word into the other.
std::size_t EditDistance(std::string_view from, std::string_view to)
{
    std::vector<std::size_t> previous(to.size() + 1);
    std::vector<std::size_t> current(to.size() + 1);
    for (std::size_t column = 0; column <= to.size(); ++column)
        previous[column] = column;
    for (std::size_t row = 1; row <= from.size(); ++row) {
        current[0] = row;
        for (std::size_t column = 1; column <= to.size(); ++column) {
            std::size_t replace = previous[column - 1] + (from[row - 1] == to[column - 1] ? 0 : 1);
            current[column] = std::min({ previous[column] + 1, current[column - 1] + 1, replace });
        }
        std::swap(previous, current);
    }
    return previous[to.size()];
}

// The row name nearest to the word; the first of equally near names.
template<typename Entry>
std::string_view NearestName(std::vector<Entry const*> const& rows, std::string_view word)
{
    std::string_view nearest;
    std::size_t best = 0;
    for (Entry const* row : rows) {
        std::size_t distance = EditDistance(word, row->name);
        if (nearest.empty() || distance < best) {
            nearest = row->name;
            best = distance;
        }
    }
    return nearest;
}

// The end of the quoted part that opens at `at`, or npos when no quote closes it.
std::size_t QuoteEnd(std::string const& text, std::size_t at)
{
    return text.find('"', at + 1);
}

// The first argument from `start`, as the scanner reads it before anything is expanded:
// leading blanks skipped, up to an unquoted comma, quotes removed. Nothing when it holds
// a variable or a call, whose value only the run knows.
std::optional<std::string> LiteralArgument(std::string const& text, std::size_t& start)
{
    while (start < text.size() && text[start] == ' ')
        ++start;
    std::string argument;
    bool literal = true;
    while (start < text.size() && text[start] != ',') {
        char character = text[start];
        if (character == '"') {
            std::size_t end = QuoteEnd(text, start);
            if (end == std::string::npos)
                return std::nullopt;
            argument.append(text, start + 1, end - start - 1);
            start = end + 1;
            continue;
        }
        if (character == '%' || character == '@')
            literal = false;
        argument += character;
        ++start;
    }
    if (start < text.size())
        ++start;
    if (!literal)
        return std::nullopt;
    return argument;
}

// Whether an argument of the line from `start` is a continuation mark: the next script
// line carries on the element list.
bool HasContinuationMark(std::string const& text, std::size_t start)
{
    bool argumentStart = true;
    for (std::size_t index = start; index < text.size(); ++index) {
        char character = text[index];
        if (argumentStart && character == ' ')
            continue;
        if (argumentStart && character == '-')
            return true;
        argumentStart = false;
        if (character == '"') {
            index = QuoteEnd(text, index);
            if (index == std::string::npos)
                return false;
        } else if (character == ',') {
            argumentStart = true;
        }
    }
    return false;
}

bool IsCommand(LineShape const& shape, std::string_view name)
{
    return shape.kind == LineKind::Command && shape.command->name == name;
}

}

std::vector<CheckFinding> ScriptChecker::Check(std::vector<std::string> const& lines)
{
    m_lines = &lines;
    m_findings.clear();
    m_analysis.Analyse(lines);
    m_assigned.assign(VariableLetters, false);
    m_readReported.assign(VariableLetters, false);
    m_extensions = false;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (IsCommand(m_analysis.Shape(static_cast<int>(index)), "EXTERNAL"))
            m_extensions = true;
    }
    MarkDataLines();
    for (int index = 0; index < static_cast<int>(lines.size()); ++index)
        CheckLine(index);
    CheckBlocks();
    CheckLabels();
    CheckAfterStop();
    std::stable_sort(m_findings.begin(), m_findings.end(), [](CheckFinding const& left, CheckFinding const& right) { return left.line < right.line; });
    return std::move(m_findings);
}

void ScriptChecker::MarkDataLines()
{
    std::vector<std::string> const& lines = *m_lines;
    m_roles.assign(lines.size(), Role::Script);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        LineShape const& shape = m_analysis.Shape(static_cast<int>(index));
        std::string const& line = lines[index];
        bool elements = m_roles[index] == Role::Continuation || (IsCommand(shape, "DIALOG") && UpperCase(line).find("CREATE") != std::string::npos);
        if (m_roles[index] == Role::Script && IsCommand(shape, "LIST") && UpperCase(line).find("LOADTEXT") != std::string::npos) {
            for (std::size_t next = index + 1; next < lines.size() && lines[next].starts_with('"'); ++next)
                m_roles[next] = Role::ListText;
            continue;
        }
        std::size_t start = m_roles[index] == Role::Continuation ? 0 : static_cast<std::size_t>(shape.scanPosition - 1);
        if (elements && index + 1 < lines.size() && HasContinuationMark(line, start))
            m_roles[index + 1] = Role::Continuation;
    }
}

bool ScriptChecker::IsScriptLine(int index) const
{
    return m_roles[static_cast<std::size_t>(index)] == Role::Script;
}

void ScriptChecker::Report(int index, bool note, std::string message)
{
    m_findings.push_back({ index + 1, note, std::move(message) });
}

void ScriptChecker::CheckLine(int index)
{
    std::string const& line = (*m_lines)[static_cast<std::size_t>(index)];
    Role role = m_roles[static_cast<std::size_t>(index)];
    if (role == Role::ListText)
        return;
    if (role == Role::Continuation) {
        ScanArguments(index, line, 0);
        return;
    }
    LineShape const& shape = m_analysis.Shape(index);
    auto start = static_cast<std::size_t>(shape.scanPosition - 1);
    switch (shape.kind) {
    case LineKind::Inert:
        return;
    case LineKind::Assignment: {
        std::size_t equals = line.find('=', start);
        if (equals != std::string::npos)
            ScanArguments(index, line, equals + 1);
        int variable = shape.commandWord.size() > 1 ? VariableLetterIndex(shape.commandWord[1]) : -1;
        if (variable >= 0)
            m_assigned[static_cast<std::size_t>(variable)] = true;
        return;
    }
    case LineKind::Unrecognised: {
        std::string const& word = shape.commandWord;
        std::size_t comma = word.find(',');
        if (comma != std::string::npos && FindCommand(word.substr(0, comma))) {
            Report(index, false, "unknown command " + word + ": only a blank ends a command word, so the comma joins " + word.substr(0, comma) + " to its argument (run-time error 1)");
        } else if (m_extensions) {
            Report(index, true, word + " is no built-in command: it runs only if a library loaded by EXTERNAL provides it");
        } else {
            Report(index, false, "unknown command " + word + " (run-time error 1); nearest known command: " + std::string(NearestName(AllCommands(), word)));
        }
        return;
    }
    case LineKind::Command:
        break;
    }
    CommandEntry const& command = *shape.command;
    if (shape.commandWord != command.name)
        Report(index, true, shape.commandWord + " runs as " + std::string(command.name) + " (a command word is found by where it first occurs in its table)");
    // A comment's text is never expanded.
    if (command.name == "REM")
        return;
    ScanArguments(index, line, start);
    std::size_t position = start;
    if (command.name == "GOTO" || command.name == "GOSUB") {
        if (auto label = LiteralArgument(line, position); label && !label->empty())
            CheckJump(index, *label, command.name);
    } else if (command.name == "OPTION") {
        auto word = LiteralArgument(line, position);
        auto label = word && IsErrorTrapOption(*word) ? LiteralArgument(line, position) : std::nullopt;
        if (label && !label->empty())
            CheckJump(index, *label, "OPTION ERRORTRAP");
    } else if (command.name == "PARSE") {
        // Quoted targets are names; each %-name among them is assigned.
        if (auto targets = LiteralArgument(line, position)) {
            for (std::size_t at = targets->find('%'); at != std::string::npos && at + 1 < targets->size(); at = targets->find('%', at + 1)) {
                int variable = VariableLetterIndex((*targets)[at + 1]);
                if (variable >= 0)
                    m_assigned[static_cast<std::size_t>(variable)] = true;
            }
        }
    }
}

void ScriptChecker::CheckJump(int index, std::string const& label, std::string_view command)
{
    if (m_analysis.FindLabel(label) >= 0)
        return;
    Report(index, false, std::string(command) + " to :" + label + ", a label no line defines (run-time error 12)");
}

void ScriptChecker::ScanArguments(int index, std::string const& text, std::size_t start)
{
    std::size_t position = start;
    while (position < text.size())
        position = ScanPiece(index, text, position);
}

std::size_t ScriptChecker::ScanPiece(int index, std::string const& text, std::size_t position)
{
    switch (text[position]) {
    case '"': {
        std::size_t end = QuoteEnd(text, position);
        if (end != std::string::npos)
            return end + 1;
        Report(index, false, "unclosed quote: the rest of the line is one text, with no argument break, variable or call in it");
        return std::string::npos;
    }
    case '%':
        if (position + 1 < text.size())
            ReadVariable(index, text[position + 1]);
        return position + 2;
    case '@':
        return ScanCall(index, text, position);
    default:
        return position + 1;
    }
}

std::size_t ScriptChecker::ScanCall(int index, std::string const& text, std::size_t at)
{
    // The character after "@" always belongs to the name; the "(" must not end the line.
    std::size_t open = at + 2;
    while (open + 1 < text.size() && text[open] != '(')
        ++open;
    if (open + 1 >= text.size()) {
        Report(index, false, "@ has no '(' before the end of the line (run-time error 8)");
        return text.size();
    }
    std::string name = UpperCase(std::string_view(text).substr(at + 1, open - at - 1));
    if (FunctionEntry const* function = FindFunction(name)) {
        if (name != function->name)
            Report(index, true, "@" + name + " runs as @" + std::string(function->name) + " (a function name is found by where it first occurs in its table)");
    } else if (m_extensions) {
        Report(index, true, "@" + name + " is no built-in function: it runs only if a library loaded by EXTERNAL provides it");
    } else {
        Report(index, false, "unknown function @" + name + " (run-time error 7); nearest known function: @" + std::string(NearestName(AllFunctions(), name)));
    }
    bool innerParenthesis = false;
    std::size_t position = open + 1;
    while (position < text.size()) {
        char character = text[position];
        if (character == ')') {
            if (innerParenthesis)
                Report(index, false, "parentheses inside @" + name + "(...) do not nest: the call ends at its first ')'");
            return position + 1;
        }
        if (character == '(')
            innerParenthesis = true;
        position = ScanPiece(index, text, position);
    }
    // An unclosed quote already took the rest of the line.
    if (position == std::string::npos)
        return position;
    Report(index, false, "@" + name + "( has no closing ')': the call swallows the rest of the line, and the line's last character is lost");
    return text.size();
}

void ScriptChecker::ReadVariable(int index, char name)
{
    int variable = VariableLetterIndex(name);
    if (variable < 0)
        return;
    auto slot = static_cast<std::size_t>(variable);
    if (m_assigned[slot] || m_readReported[slot])
        return;
    m_readReported[slot] = true;
    Report(index, true, std::string("%") + UpperCaseLetter(name) + " is read before any line above assigns it: it is empty unless a jump brings a value");
}

void ScriptChecker::CheckBlocks()
{
    std::vector<int> openIfs;
    std::vector<int> openLoops;
    for (int index = 0; index < static_cast<int>(m_lines->size()); ++index) {
        if (!IsScriptLine(index) || m_analysis.Shape(index).kind == LineKind::Inert)
            continue;
        switch (BlockWordClass((*m_lines)[static_cast<std::size_t>(index)])) {
        case BlockWord::If:
            if (m_analysis.SkipTarget(index, true) < 0)
                Report(index, false, "IF has no matching END: when its condition is false the run ends here with run-time error 9");
            openIfs.push_back(index);
            break;
        case BlockWord::Else:
            // A lone ELSE still takes the next END as its own.
            if (openIfs.empty()) {
                Report(index, false, "ELSE belongs to no IF: reaching it skips to the next END");
                openIfs.push_back(index);
            }
            if (m_analysis.SkipTarget(index, false) < 0)
                Report(index, false, "ELSE has no matching END: reaching it ends the run with run-time error 9");
            break;
        case BlockWord::End:
            if (openIfs.empty())
                Report(index, true, "END closes no IF: it does nothing");
            else
                openIfs.pop_back();
            break;
        case BlockWord::Other:
            break;
        }
        LineShape const& shape = m_analysis.Shape(index);
        if (IsCommand(shape, "REPEAT")) {
            openLoops.push_back(index);
        } else if (IsCommand(shape, "UNTIL")) {
            if (openLoops.empty())
                Report(index, false, "UNTIL has no REPEAT before it (run-time error 15)");
            else
                openLoops.pop_back();
        }
    }
    for (int loop : openLoops)
        Report(loop, false, "REPEAT has no UNTIL after it: the lines after it run once");
}

void ScriptChecker::CheckLabels()
{
    std::map<std::string, int> first;
    for (int index = 0; index < static_cast<int>(m_lines->size()); ++index) {
        std::string const& line = (*m_lines)[static_cast<std::size_t>(index)];
        if (!IsScriptLine(index) || !line.starts_with(':'))
            continue;
        auto [found, added] = first.try_emplace(UpperCase(std::string_view(line).substr(1)), index);
        if (!added)
            Report(index, false, "label " + line + " is defined again: jumps go to the first one, on line " + std::to_string(found->second + 1));
    }
}

void ScriptChecker::CheckAfterStop()
{
    int count = static_cast<int>(m_lines->size());
    for (int index = 0; index < count; ++index) {
        if (!IsScriptLine(index) || !IsCommand(m_analysis.Shape(index), "STOP"))
            continue;
        for (int next = index + 1; next < count; ++next) {
            std::string const& line = (*m_lines)[static_cast<std::size_t>(next)];
            // A label is reached by a jump; ELSE and END by a skipping IF.
            if (IsScriptLine(next) && (line.starts_with(':') || BlockWordClass(line) != BlockWord::Other))
                break;
            LineShape const& shape = m_analysis.Shape(next);
            if (!IsScriptLine(next) || shape.kind == LineKind::Inert || IsCommand(shape, "REM"))
                continue;
            Report(next, true, "never runs: it follows the STOP on line " + std::to_string(index + 1) + " and no label comes before it");
            break;
        }
    }
}

}
