#include "interp/Variables.h"

#include "interp/ErrorCodes.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "interp/Text.h"

namespace velmora {

namespace {

// Slot of %1..%9 and %A..%Z in the variable table, or -1.
int VariableIndex(char name)
{
    char upper = UpperCaseLetter(name);
    if (upper >= '1' && upper <= '9')
        return upper - '1';
    if (upper >= 'A' && upper <= 'Z')
        return 9 + (upper - 'A');
    return -1;
}

// The variable the value of an assignment starts with when that is its own target
// ("%S = %S..."), or null. Such a value is the old text followed by the rest of the
// argument, so it grows in place: a loop that builds a long text one piece at a time
// stays linear instead of copying the whole text each time.
VariableValue* SelfAppendTarget(Runtime& runtime, std::string_view commandWord)
{
    if (runtime.CharacterAt(runtime.ScanPos) != '%' || runtime.ScanPos + 1 > runtime.LineLength() || commandWord.size() < 2
        || commandWord.front() != '%')
        return nullptr;
    VariableValue* target = AssignableVariable(runtime, commandWord[1]);
    if (!target || AssignableVariable(runtime, runtime.CharacterAt(runtime.ScanPos + 1)) != target)
        return nullptr;
    // The old text is taken before the rest expands. Built-in functions never change a
    // variable, an extension's might: with one loaded, a rest that calls one is copied.
    if (runtime.ExtensionCount() > 0 && runtime.LineText.find('@', static_cast<std::size_t>(runtime.ScanPos)) != std::string::npos)
        return nullptr;
    return target;
}

}

std::string const* VariableForName(Runtime const& runtime, char name)
{
    if (name == '0')
        return &runtime.ScriptExePath;
    int index = VariableIndex(name);
    return index < 0 ? nullptr : &runtime.VariableTable[static_cast<std::size_t>(index)].Text();
}

VariableValue* AssignableVariable(Runtime& runtime, char name)
{
    int index = VariableIndex(name);
    return index < 0 ? nullptr : &runtime.VariableTable[static_cast<std::size_t>(index)];
}

void AssignTarget(Runtime& runtime, std::string_view name, std::string_view value)
{
    if (!name.empty() && name.front() == '%') {
        // Only the character after "%" counts: %AB is %A.
        int index = name.size() > 1 ? VariableIndex(name[1]) : -1;
        if (index < 0) {
            FailLine(runtime, ErrorInvalidAssignmentTarget);
            return;
        }
        runtime.VariableTable[static_cast<std::size_t>(index)].Assign(value);
        return;
    }
    // Any other name is a dialog control's; while no dialog exists the value is dropped.
    if (runtime.hooks.assignControl && !runtime.hooks.assignControl(runtime, name, value))
        FailLine(runtime, ErrorInvalidAssignmentTarget);
}

void SplitFields(Runtime& runtime, std::string text, std::string_view targetList, char separator)
{
    std::string targets = UpperCase(targetList);
    std::string_view remainingTargets = targets;
    do {
        std::size_t blanks = text.find_first_not_of(' ');
        text.erase(0, blanks == std::string::npos ? text.size() : blanks);
        if (!text.empty()) {
            // 1-based like the rest of the scanner: the field is the first end - 1 characters.
            std::size_t end = 1;
            if (text.front() == '"') {
                text.erase(0, 1);
                std::size_t closing = text.find('"');
                if (closing != std::string::npos) {
                    text.erase(closing, 1);
                    end = closing + 1;
                }
            }
            while (end <= text.size() && text[end - 1] != separator)
                ++end;
            std::size_t semicolon = remainingTargets.find(';');
            std::string_view name = remainingTargets.substr(0, semicolon);
            remainingTargets = semicolon == std::string_view::npos ? std::string_view {} : remainingTargets.substr(semicolon + 1);
            if (!name.empty())
                AssignTarget(runtime, name, std::string_view(text).substr(0, end - 1));
            text.erase(0, std::min(end, text.size()));
        }
    } while (!text.empty() && !remainingTargets.empty());
}

void AssignmentLine(Runtime& runtime, std::string_view commandWord)
{
    bool equalsSeen = false;
    while (runtime.ScanPos <= runtime.LineLength()) {
        char character = runtime.CharacterAt(runtime.ScanPos);
        if (character != ' ' && character != '=')
            break;
        equalsSeen = equalsSeen || character == '=';
        ++runtime.ScanPos;
    }
    if (!equalsSeen) {
        FailLine(runtime, ErrorAssignmentWithoutEquals);
        return;
    }
    if (VariableValue* target = SelfAppendTarget(runtime, commandWord)) {
        runtime.ScanPos += 2;
        std::string rest = ArgumentFromScanPosition(runtime);
        target->Append(rest);
        return;
    }
    std::string value = NextArgument(runtime);
    AssignTarget(runtime, commandWord, value);
}

void ParseCommand(Runtime& runtime, CommandEntry const&)
{
    std::string targets = RequiredArgument(runtime);
    if (runtime.ErrorCode != ErrorNone)
        return;
    std::string text = NextArgument(runtime);
    SplitFields(runtime, std::move(text), targets, runtime.options.fieldSeparator);
}

void ShiftCommand(Runtime& runtime, CommandEntry const&)
{
    for (std::size_t index = 0; index < 8; ++index)
        runtime.VariableTable[index] = std::move(runtime.VariableTable[index + 1]);
    runtime.VariableTable[8].Clear();
}

}
