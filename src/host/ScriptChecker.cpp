#include "host/ScriptChecker.h"

#include "interp/Commands.h"
#include "interp/FunctionEntry.h"
#include "interp/KeywordTable.h"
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

// The known word nearest to the word; the first of equally near words.
std::string_view NearestWord(std::vector<std::string_view> const& known, std::string_view word)
{
    std::string_view nearest;
    std::size_t best = 0;
    for (std::string_view candidate : known) {
        std::size_t distance = EditDistance(word, candidate);
        if (nearest.empty() || distance < best) {
            nearest = candidate;
            best = distance;
        }
    }
    return nearest;
}

template<typename Entry>
std::vector<std::string_view> NamesOf(std::vector<Entry const*> const& rows)
{
    std::vector<std::string_view> names;
    for (Entry const* row : rows)
        names.push_back(row->name);
    return names;
}

constexpr WordKind CommandWord { "command", "a command word" };
constexpr WordKind FunctionName { "function", "a function name" };
constexpr WordKind SubCommandWord { "sub-command", "a sub-command word" };

// What a sub-command word selects in its table: the listed word whose place its first
// occurrence lands on, or nothing; `occurs` tells whether the table holds it at all.
std::string_view SelectedWord(TableWords const& listed, std::string_view word, bool& occurs)
{
    if (listed.table.empty()) {
        // Compared whole.
        occurs = false;
        for (std::string_view candidate : listed.words) {
            if (EqualIgnoringCase(candidate, word))
                return candidate;
        }
        return {};
    }
    int position = KeywordPosition(listed.table, word);
    occurs = position != 0;
    if (!occurs)
        return {};
    for (std::string_view candidate : listed.words) {
        if (static_cast<int>(listed.table.find(candidate)) + 1 == position)
            return candidate;
    }
    return {};
}

std::string RunTimeErrorText(RunTimeError code)
{
    return "run-time error " + std::to_string(static_cast<int>(code));
}

// What the run does with a word that selects nothing.
std::string UnselectedOutcome(SubCommandGroup const& group, bool occurs)
{
    if (group.unknownWord == ErrorNone) {
        // Only EXITWIN: a word found inside a listed one asks for nothing, any other counts
        // as no word.
        return occurs ? "it asks for nothing" : "it counts as no word, so the machine is powered off";
    }
    std::string outcome = RunTimeErrorText(group.unknownWord);
    if (group.withoutDialog != ErrorNone)
        outcome += " while a dialog is open, " + std::to_string(static_cast<int>(group.withoutDialog)) + " without one";
    return outcome;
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
    if (m_subCommands.empty())
        m_subCommands = AllSubCommands();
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
            ReportWord(index, CommandWord, {}, word, {}, RunTimeErrorText(ErrorUnknownCommand), NamesOf(AllCommands()));
        }
        return;
    }
    case LineKind::Command:
        break;
    }
    CommandEntry const& command = *shape.command;
    ReportWord(index, CommandWord, {}, shape.commandWord, command.name, {}, {});
    // A comment's text is never expanded.
    if (command.name == "REM")
        return;
    ScanArguments(index, line, start);
    CheckSubCommand(index, command, line, start);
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

void ScriptChecker::ReportWord(int index, WordKind const& kind, std::string_view prefix, std::string_view word, std::string_view runsAs, std::string const& outcome, std::vector<std::string_view> const& known)
{
    std::string written = std::string(prefix) + std::string(word);
    if (!runsAs.empty()) {
        if (word != runsAs)
            Report(index, true, written + " runs as " + std::string(prefix) + std::string(runsAs) + " (" + std::string(kind.foundBy) + " is found by where it first occurs in its table)");
        return;
    }
    Report(index, false, "unknown " + std::string(kind.noun) + " " + written + " (" + outcome + "); nearest known " + std::string(kind.noun) + ": " + std::string(prefix) + std::string(NearestWord(known, word)));
}

void ScriptChecker::CheckSubCommand(int index, CommandEntry const& command, std::string const& line, std::size_t start)
{
    auto group = std::find_if(m_subCommands.begin(), m_subCommands.end(), [&](SubCommandGroup const& candidate) { return candidate.command == command.name; });
    if (group == m_subCommands.end())
        return;
    std::optional<std::string> word;
    for (int argument = 1; argument <= group->argument; ++argument)
        word = LiteralArgument(line, start);
    // An empty word is a missing argument; one built from a variable or call only the run knows.
    if (!word || word->empty())
        return;
    std::string upper = UpperCase(*word);
    bool occurs = false;
    std::string_view selected = SelectedWord(group->words, upper, occurs);
    std::string prefix = std::string(group->command) + " ";
    ReportWord(index, SubCommandWord, prefix, upper, selected, UnselectedOutcome(*group, occurs), group->words.words);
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
    FunctionEntry const* function = FindFunction(name);
    if (!function && m_extensions)
        Report(index, true, "@" + name + " is no built-in function: it runs only if a library loaded by EXTERNAL provides it");
    else if (function)
        ReportWord(index, FunctionName, "@", name, function->name, {}, {});
    else
        ReportWord(index, FunctionName, "@", name, {}, RunTimeErrorText(ErrorUnknownFunction), NamesOf(AllFunctions()));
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
