#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Every text --check writes about a script, in one place.
namespace velmora::CheckText {

inline std::string Join(std::initializer_list<std::string_view> parts)
{
    std::string text;
    for (std::string_view part : parts)
        text += part;
    return text;
}

inline std::string RunTimeError(int code)
{
    return "run-time error " + std::to_string(code);
}

// Words looked up in a table: what each kind is called, and what its lookup finds.
inline constexpr std::string_view CommandNoun = "command";
inline constexpr std::string_view CommandFoundBy = "a command word";
inline constexpr std::string_view FunctionNoun = "function";
inline constexpr std::string_view FunctionFoundBy = "a function name";
inline constexpr std::string_view SubCommandNoun = "sub-command";
inline constexpr std::string_view SubCommandFoundBy = "a sub-command word";
// What reads the value of a "%X = value" line.
inline constexpr std::string_view AssignmentReader = "an assignment";
inline std::string CommaJoinsWord(std::string_view word, std::string_view command)
{
    return Join({ "unknown command ", word, ": only a blank ends a command word, so the comma joins ", command, " to its argument (run-time error 1)" });
}
inline std::string ExtensionCommand(std::string_view word)
{
    return Join({ word, " is no built-in command: it runs only if a library loaded by EXTERNAL provides it" });
}
inline std::string ExtensionFunction(std::string_view name)
{
    return Join({ "@", name, " is no built-in function: it runs only if a library loaded by EXTERNAL provides it" });
}
inline std::string RunsAs(std::string_view written, std::string_view runsAs, std::string_view foundBy)
{
    return Join({ written, " runs as ", runsAs, " (", foundBy, " is found by where it first occurs in its table)" });
}
inline std::string UnknownWord(std::string_view noun, std::string_view written, std::string_view outcome, std::string_view nearest)
{
    return Join({ "unknown ", noun, " ", written, " (", outcome, "); nearest known ", noun, ": ", nearest });
}
inline constexpr std::string_view AsksForNothing = "it asks for nothing";
inline constexpr std::string_view CountsAsNoWord = "it counts as no word, so the machine is powered off";
inline std::string WithoutDialog(std::string_view outcome, int code)
{
    return Join({ outcome, " while a dialog is open, ", std::to_string(code), " without one" });
}

// The argument grammar.
inline constexpr std::string_view UnclosedQuote = "unclosed quote: the rest of the line is one text, with no argument break, variable or call in it";
inline constexpr std::string_view CallWithoutParenthesis = "@ has no '(' before the end of the line (run-time error 8)";
inline std::string ParenthesisInCall(std::string_view name)
{
    return Join({ "parentheses inside @", name, "(...) do not nest: the call ends at its first ')'" });
}
inline std::string CallNotClosed(std::string_view name)
{
    return Join({ "@", name, "( has no closing ')': the call swallows the rest of the line, and the line's last character is lost" });
}
inline std::string UnreadArguments(std::string_view reader, int count, std::string_view rest)
{
    if (count == 0)
        return Join({ reader, " reads no argument: the rest of the line (", rest, ") is never read, so nothing in it runs" });
    std::string_view read = count == 1 ? "one argument" : "its arguments";
    return Join({ reader, " reads ", read, ": the rest of the line (", rest, ") is never read; a text with commas in it goes in double quotes" });
}
inline std::string OneLetterName(std::string_view written, char letter, std::string_view text)
{
    return Join({ written, " is the variable %", std::string(1, letter), " followed by the text ", text, ": a variable's name is one letter" });
}
inline std::string AssignsOneLetter(std::string_view written, char letter)
{
    return Join({ written, " assigns %", std::string(1, letter), ": a variable's name is one letter, the rest of the word is dropped" });
}

// Variables, blocks and labels.
inline std::string ReadBeforeAssigned(char letter)
{
    return Join({ "%", std::string(1, letter), " is read before any line above assigns it: it is empty unless a jump brings a value" });
}
inline std::string ConditionAlwaysHolds(std::string_view command, std::string_view text, std::string_view outcome)
{
    return Join({ command, "'s condition holds the text \"", text, "\", so it is never empty and always true (", outcome,
        "); compare with @EQUAL(a,b) or @GREATER(a,b)" });
}
inline constexpr std::string_view IfAlwaysTakes = "the lines after it always run";
inline constexpr std::string_view UntilEndsLoop = "the loop runs once";
inline std::string JumpToNowhere(std::string_view command, std::string_view label)
{
    return Join({ command, " to :", label, ", a label no line defines (run-time error 12)" });
}
inline constexpr std::string_view IfWithoutEnd = "IF has no matching END: when its condition is false the run ends here with run-time error 9";
inline constexpr std::string_view ElseWithoutIf = "ELSE belongs to no IF: reaching it skips to the next END";
inline constexpr std::string_view ElseWithoutEnd = "ELSE has no matching END: reaching it ends the run with run-time error 9";
inline constexpr std::string_view EndWithoutIf = "END closes no IF: it does nothing";
inline constexpr std::string_view UntilWithoutRepeat = "UNTIL has no REPEAT before it (run-time error 15)";
inline constexpr std::string_view RepeatWithoutUntil = "REPEAT has no UNTIL after it: the lines after it run once";
inline std::string LabelAgain(std::string_view label, int firstLine)
{
    return Join({ "label ", label, " is defined again: jumps go to the first one, on line ", std::to_string(firstLine) });
}
inline std::string NeverRuns(int stopLine)
{
    return Join({ "never runs: it follows the STOP on line ", std::to_string(stopLine), " and no label comes before it" });
}

// Commands and functions with rules of their own.
inline std::string WholeSeconds(std::string_view text)
{
    return Join({ "WAIT \"", text, "\" waits one second: a time that is not a whole number of seconds above 0 counts as one second" });
}
inline std::string NeedsDialog(std::string_view name)
{
    return Join({ "@", name, " works only while a dialog is open, and no line creates one (run-time error 22)" });
}

}
