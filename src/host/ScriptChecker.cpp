#include "host/ScriptChecker.h"

#include "host/CheckTexts.h"
#include "interp/ArgumentReader.h"
#include "interp/Commands.h"
#include "interp/Conversions.h"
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

constexpr WordKind CommandWord { CheckText::CommandNoun, CheckText::CommandFoundBy };
constexpr WordKind FunctionName { CheckText::FunctionNoun, CheckText::FunctionFoundBy };
constexpr WordKind SubCommandWord { CheckText::SubCommandNoun, CheckText::SubCommandFoundBy };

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
    return CheckText::RunTimeError(static_cast<int>(code));
}

// What the run does with a word that selects nothing.
std::string UnselectedOutcome(SubCommandGroup const& group, bool occurs)
{
    if (group.unknownWord == ErrorNone) {
        // Only EXITWIN: a word found inside a listed one asks for nothing, any other counts
        // as no word.
        return std::string(occurs ? CheckText::AsksForNothing : CheckText::CountsAsNoWord);
    }
    std::string outcome = RunTimeErrorText(group.unknownWord);
    if (group.withoutDialog != ErrorNone)
        outcome = CheckText::WithoutDialog(outcome, static_cast<int>(group.withoutDialog));
    return outcome;
}

bool IsCommand(LineShape const& shape, std::string_view name)
{
    return shape.kind == LineKind::Command && shape.command->name == name;
}

bool IsLetter(char character)
{
    char upper = UpperCaseLetter(character);
    return upper >= 'A' && upper <= 'Z';
}

// The group of sub-command words a command reads, or null.
SubCommandGroup const* GroupOf(std::vector<SubCommandGroup> const& groups, std::string_view command)
{
    auto group = std::find_if(groups.begin(), groups.end(), [&](SubCommandGroup const& candidate) { return candidate.command == command; });
    return group == groups.end() ? nullptr : &*group;
}

std::string_view WithoutLeadingBlanks(std::string_view text)
{
    std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view {} : text.substr(first);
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
    m_roles.assign(lines.size(), Role::Script);
    m_extensions = false;
    m_createsDialog = false;
    for (int index = 0; index < static_cast<int>(lines.size()); ++index) {
        LineShape const& shape = m_analysis.Shape(index);
        if (IsCommand(shape, "EXTERNAL"))
            m_extensions = true;
        if (IsCommand(shape, "DIALOG") && !m_createsDialog) {
            // Read without reporting: only whether the word may be CREATE counts here.
            m_quiet = true;
            auto position = static_cast<std::size_t>(shape.scanPosition - 1);
            std::vector<ArgumentSight> word = ReadArguments(index, position, 1);
            m_quiet = false;
            bool occurs = false;
            m_createsDialog = word.empty() || !word.front().literal
                || SelectedWord(GroupOf(m_subCommands, "DIALOG")->words, UpperCase(word.front().text), occurs) == "CREATE";
        }
    }
    for (int index = 0; index < static_cast<int>(lines.size()); ++index)
        CheckLine(index);
    CheckBlocks();
    CheckLabels();
    CheckAfterStop();
    std::stable_sort(m_findings.begin(), m_findings.end(), [](CheckFinding const& left, CheckFinding const& right) { return left.line < right.line; });
    return std::move(m_findings);
}

bool ScriptChecker::IsScriptLine(int index) const
{
    return m_roles[static_cast<std::size_t>(index)] == Role::Script;
}

void ScriptChecker::Report(int index, bool note, std::string message)
{
    if (!m_quiet)
        m_findings.push_back({ index + 1, note, std::move(message) });
}

void ScriptChecker::CheckLine(int index)
{
    Role role = m_roles[static_cast<std::size_t>(index)];
    if (role == Role::ListText)
        return;
    if (role == Role::Continuation) {
        std::size_t position = 0;
        CheckElements(index, position);
        return;
    }
    LineShape const& shape = m_analysis.Shape(index);
    auto start = static_cast<std::size_t>(shape.scanPosition - 1);
    switch (shape.kind) {
    case LineKind::Inert:
        return;
    case LineKind::Assignment:
        CheckAssignment(index, start);
        return;
    case LineKind::Unrecognised: {
        std::string const& word = shape.commandWord;
        std::size_t comma = word.find(',');
        if (comma != std::string::npos && FindCommand(word.substr(0, comma)))
            Report(index, false, CheckText::CommaJoinsWord(word, word.substr(0, comma)));
        else if (m_extensions)
            Report(index, true, CheckText::ExtensionCommand(word));
        else
            ReportWord(index, CommandWord, {}, word, {}, RunTimeErrorText(ErrorUnknownCommand), NamesOf(AllCommands()));
        return;
    }
    case LineKind::Command:
        CheckCommand(index, *shape.command, start);
        return;
    }
}

void ScriptChecker::CheckAssignment(int index, std::size_t start)
{
    std::string const& line = (*m_lines)[static_cast<std::size_t>(index)];
    std::string const& word = m_analysis.Shape(index).commandWord;
    // Blanks and "=" signs stand between the name and its value.
    std::size_t position = start;
    bool equals = false;
    while (position < line.size() && (line[position] == ' ' || line[position] == '=')) {
        equals = equals || line[position] == '=';
        ++position;
    }
    if (word.size() > 2 && IsLetter(word[1]) && IsLetter(word[2]))
        Report(index, true, CheckText::AssignsOneLetter(word, word[1]));
    if (!equals)
        return;
    ReadArguments(index, position, 1);
    CheckUnread(index, CheckText::AssignmentReader, 1, position);
    int variable = word.size() > 1 ? VariableLetterIndex(word[1]) : -1;
    if (variable >= 0)
        m_assigned[static_cast<std::size_t>(variable)] = true;
}

void ScriptChecker::CheckCommand(int index, CommandEntry const& command, std::size_t start)
{
    ReportWord(index, CommandWord, {}, m_analysis.Shape(index).commandWord, command.name, {}, {});
    // A comment's text is never expanded.
    if (command.name == "REM")
        return;
    std::size_t position = start;
    if (command.name == "DIALOG") {
        std::vector<ArgumentSight> word = ReadArguments(index, position, 1);
        if (CheckSubCommand(index, command, word) != "CREATE") {
            ReadArguments(index, position, AnyArguments);
            return;
        }
        // The title and the four numbers, then the elements.
        ReadArguments(index, position, 5);
        CheckElements(index, position);
        return;
    }
    std::vector<ArgumentSight> arguments = ReadArguments(index, position, command.argumentsRead);
    std::string_view selected = CheckSubCommand(index, command, arguments);
    if (command.argumentsRead != AnyArguments)
        CheckUnread(index, command.name, command.argumentsRead, position);
    auto literal = [&](std::size_t argument) -> std::optional<std::string> {
        if (argument >= arguments.size() || !arguments[argument].literal)
            return std::nullopt;
        return arguments[argument].text;
    };
    if (command.name == "GOTO" || command.name == "GOSUB") {
        if (auto label = literal(0); label && !label->empty())
            CheckJump(index, *label, command.name);
    } else if (command.name == "OPTION") {
        auto word = literal(0);
        auto label = word && IsErrorTrapOption(*word) ? literal(1) : std::nullopt;
        if (label && !label->empty())
            CheckJump(index, *label, "OPTION ERRORTRAP");
    } else if (command.name == "PARSE") {
        // Quoted targets are names; each %-name among them is assigned.
        if (auto targets = literal(0)) {
            for (std::size_t at = targets->find('%'); at != std::string::npos && at + 1 < targets->size(); at = targets->find('%', at + 1)) {
                int variable = VariableLetterIndex((*targets)[at + 1]);
                if (variable >= 0)
                    m_assigned[static_cast<std::size_t>(variable)] = true;
            }
        }
    } else if ((command.name == "IF" || command.name == "UNTIL") && !arguments.empty()) {
        CheckCondition(index, command.name, arguments.front());
    } else if (command.name == "WAIT") {
        CheckWait(index, arguments);
    } else if (command.name == "LIST" && selected == "LOADTEXT") {
        std::vector<std::string> const& lines = *m_lines;
        for (std::size_t next = static_cast<std::size_t>(index) + 1; next < lines.size() && lines[next].starts_with('"'); ++next)
            m_roles[next] = Role::ListText;
    }
}

void ScriptChecker::CheckElements(int index, std::size_t& position)
{
    std::string const& line = (*m_lines)[static_cast<std::size_t>(index)];
    ArgumentReader reader(line, *this);
    m_index = index;
    while (position < line.size()) {
        ArgumentSight element;
        bool more = ReadArgument(reader, position, element);
        if (!element.literal) {
            // What it expands to only the run knows; read on as if it were an element.
        } else if (element.text.empty()) {
            return;
        } else if (element.text.starts_with('-')) {
            // The rest of the line is left unread; the next line carries on.
            if (static_cast<std::size_t>(index) + 1 < m_roles.size())
                m_roles[static_cast<std::size_t>(index) + 1] = Role::Continuation;
            return;
        }
        if (!more)
            return;
    }
}

void ScriptChecker::ReportWord(int index, WordKind const& kind, std::string_view prefix, std::string_view word, std::string_view runsAs, std::string const& outcome, std::vector<std::string_view> const& known)
{
    std::string written = std::string(prefix) + std::string(word);
    if (!runsAs.empty()) {
        if (word != runsAs)
            Report(index, true, CheckText::RunsAs(written, std::string(prefix) + std::string(runsAs), kind.foundBy));
        return;
    }
    Report(index, false, CheckText::UnknownWord(kind.noun, written, outcome, std::string(prefix) + std::string(NearestWord(known, word))));
}

std::string_view ScriptChecker::CheckSubCommand(int index, CommandEntry const& command, std::vector<ArgumentSight> const& arguments)
{
    SubCommandGroup const* group = GroupOf(m_subCommands, command.name);
    if (!group)
        return {};
    auto argument = static_cast<std::size_t>(group->argument - 1);
    // An empty word is a missing argument; one built from a variable or call only the run knows.
    if (argument >= arguments.size() || !arguments[argument].literal || arguments[argument].text.empty())
        return {};
    std::string upper = UpperCase(arguments[argument].text);
    bool occurs = false;
    std::string_view selected = SelectedWord(group->words, upper, occurs);
    std::string prefix = std::string(group->command) + " ";
    ReportWord(index, SubCommandWord, prefix, upper, selected, UnselectedOutcome(*group, occurs), group->words.words);
    return selected;
}

void ScriptChecker::CheckJump(int index, std::string const& label, std::string_view command)
{
    if (m_analysis.FindLabel(label) >= 0)
        return;
    Report(index, false, CheckText::JumpToNowhere(command, label));
}

void ScriptChecker::CheckUnread(int index, std::string_view reader, int count, std::size_t position)
{
    std::string const& line = (*m_lines)[static_cast<std::size_t>(index)];
    if (position >= line.size())
        return;
    std::string_view rest = WithoutLeadingBlanks(std::string_view(line).substr(position));
    if (!rest.empty())
        Report(index, true, CheckText::UnreadArguments(reader, count, rest));
}

void ScriptChecker::CheckCondition(int index, std::string_view command, ArgumentSight const& condition)
{
    // A condition of literal text alone is meant as it stands; one that mixes a value with
    // text (%A = 5) looks like a comparison, which the language does not have.
    if (condition.literal)
        return;
    std::string_view text = TrimControlCharacters(condition.text);
    if (!text.empty())
        Report(index, true, CheckText::ConditionAlwaysHolds(command, text, command == "IF" ? CheckText::IfAlwaysTakes : CheckText::UntilEndsLoop));
}

void ScriptChecker::CheckWait(int index, std::vector<ArgumentSight> const& arguments)
{
    // Arguments are read up to the first empty one (the first is always read, and alone
    // waits a second, as meant); of the times among them the last one counts.
    ArgumentSight const* time = nullptr;
    for (ArgumentSight const& argument : arguments) {
        if (argument.literal && argument.text.empty())
            break;
        if (!argument.literal || !EqualIgnoringCase(argument.text, "EVENT"))
            time = &argument;
    }
    if (!time || !time->literal)
        return;
    std::int32_t seconds = TextToInteger(time->text);
    if (seconds == NotNumeric || seconds <= 0)
        Report(index, true, CheckText::WholeSeconds(time->text));
}

bool ScriptChecker::ReadArgument(ArgumentReader& reader, std::size_t& position, ArgumentSight& sight)
{
    std::string const& line = (*m_lines)[static_cast<std::size_t>(m_index)];
    m_sight = &sight;
    m_calls.clear();
    bool whole = reader.Argument(position);
    m_sight = nullptr;
    if (!whole) {
        position = line.size();
        return false;
    }
    if (position < line.size())
        ++position;
    return position < line.size();
}

std::vector<ArgumentSight> ScriptChecker::ReadArguments(int index, std::size_t& position, int count)
{
    std::string const& line = (*m_lines)[static_cast<std::size_t>(index)];
    ArgumentReader reader(line, *this);
    m_index = index;
    std::vector<ArgumentSight> arguments;
    while ((count == AnyArguments || static_cast<int>(arguments.size()) < count) && position < line.size()) {
        arguments.emplace_back();
        if (!ReadArgument(reader, position, arguments.back()))
            break;
    }
    return arguments;
}

void ScriptChecker::Text(std::size_t, std::string_view text, bool)
{
    if (m_calls.empty())
        m_sight->text += text;
}

void ScriptChecker::Variable(std::size_t at, char name)
{
    if (m_calls.empty())
        m_sight->literal = false;
    ReadVariable(m_index, name);
    std::string const& line = (*m_lines)[static_cast<std::size_t>(m_index)];
    std::size_t end = at + 2;
    while (end < line.size() && IsLetter(line[end]))
        ++end;
    if (IsLetter(name) && end > at + 2)
        Report(m_index, true, CheckText::OneLetterName(line.substr(at, end - at), UpperCaseLetter(name), "\"" + line.substr(at + 2, end - at - 2) + "\""));
}

bool ScriptChecker::CallOpens(std::size_t, std::string_view rawName)
{
    if (m_calls.empty())
        m_sight->literal = false;
    std::string name = UpperCase(rawName);
    FunctionEntry const* function = FindFunction(name);
    if (!function && m_extensions)
        Report(m_index, true, CheckText::ExtensionFunction(name));
    else if (function)
        ReportWord(m_index, FunctionName, "@", name, function->name, {}, {});
    else
        ReportWord(m_index, FunctionName, "@", name, {}, RunTimeErrorText(ErrorUnknownFunction), NamesOf(AllFunctions()));
    if (function && HasFlag(function->flags, FunctionFlags::NeedsDialog) && !m_createsDialog)
        Report(m_index, false, CheckText::NeedsDialog(function->name));
    m_calls.push_back({ name });
    return true;
}

void ScriptChecker::CallArgument()
{
}

void ScriptChecker::CallCloses()
{
    m_calls.pop_back();
}

bool ScriptChecker::Flaw(std::size_t, ArgumentFlaw flaw)
{
    switch (flaw) {
    case ArgumentFlaw::UnclosedQuote:
        Report(m_index, false, std::string(CheckText::UnclosedQuote));
        return true;
    case ArgumentFlaw::CallWithoutParenthesis:
        Report(m_index, false, std::string(CheckText::CallWithoutParenthesis));
        return true;
    case ArgumentFlaw::CallNotClosed:
        Report(m_index, false, CheckText::CallNotClosed(m_calls.back().name));
        return true;
    case ArgumentFlaw::ParenthesisInCall:
        if (!m_calls.back().parenthesisReported)
            Report(m_index, false, CheckText::ParenthesisInCall(m_calls.back().name));
        m_calls.back().parenthesisReported = true;
        return true;
    case ArgumentFlaw::TooDeep:
        return false;
    }
    return false;
}

void ScriptChecker::ReadVariable(int index, char name)
{
    int variable = VariableLetterIndex(name);
    if (variable < 0 || m_quiet)
        return;
    auto slot = static_cast<std::size_t>(variable);
    if (m_assigned[slot] || m_readReported[slot])
        return;
    m_readReported[slot] = true;
    Report(index, true, CheckText::ReadBeforeAssigned(UpperCaseLetter(name)));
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
                Report(index, false, std::string(CheckText::IfWithoutEnd));
            openIfs.push_back(index);
            break;
        case BlockWord::Else:
            // A lone ELSE still takes the next END as its own.
            if (openIfs.empty()) {
                Report(index, false, std::string(CheckText::ElseWithoutIf));
                openIfs.push_back(index);
            }
            if (m_analysis.SkipTarget(index, false) < 0)
                Report(index, false, std::string(CheckText::ElseWithoutEnd));
            break;
        case BlockWord::End:
            if (openIfs.empty())
                Report(index, true, std::string(CheckText::EndWithoutIf));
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
                Report(index, false, std::string(CheckText::UntilWithoutRepeat));
            else
                openLoops.pop_back();
        }
    }
    for (int loop : openLoops)
        Report(loop, false, std::string(CheckText::RepeatWithoutUntil));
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
            Report(index, false, CheckText::LabelAgain(line, found->second + 1));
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
            Report(next, true, CheckText::NeverRuns(index + 1));
            break;
        }
    }
}

}
