#pragma once

// Reads a line's arguments twice, with the argument reader that the parsed lines and
// --check share and with the textual scanner that rewrites the line, and tells where the
// two part ways. Shared by the table of tricky lines and the interpreter fuzzer.

#include "TestRuntime.h"

#include "interp/ArgumentReader.h"
#include "interp/ErrorCodes.h"
#include "interp/Scanner.h"
#include "interp/Variables.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::testing {

// One argument as the reader builds it, with the variables' values put in; a call ends
// the comparison, since what a call leaves in the line depends on its function.
class ValueBuilder final : public ArgumentListener {
public:
    explicit ValueBuilder(Runtime& runtime)
        : m_runtime(runtime)
    {
    }

    void Text(std::size_t, std::string_view text, bool) override { value += text; }
    void Variable(std::size_t, char name) override { value += *VariableForName(m_runtime, name); }
    bool CallOpens(std::size_t, std::string_view) override { return false; }
    void CallArgument() override { }
    void CallCloses() override { }
    bool Flaw(std::size_t, ArgumentFlaw flaw) override
    {
        withoutParenthesis = withoutParenthesis || flaw == ArgumentFlaw::CallWithoutParenthesis;
        return true;
    }

    std::string value;
    bool withoutParenthesis { false };

private:
    Runtime& m_runtime;
};

// Values that test the scanner's promises: never scanned again, empty ones join their
// neighbours.
inline void GiveVariablesValues(Runtime& runtime)
{
    char const* values[] = { "x,\"y\"", "", "@CR()", "%A", "50%", " lead", "trail ", ")" };
    for (std::size_t letter = 0; letter < 26; ++letter) {
        std::string value = letter < std::size(values) ? values[letter] : std::string("v") + static_cast<char>('a' + letter);
        runtime.VariableTable[9 + letter].Assign(value);
    }
    for (std::size_t parameter = 0; parameter < 9; ++parameter)
        runtime.VariableTable[parameter].Assign(parameter % 2 ? "" : "p" + std::to_string(parameter + 1));
    runtime.ScriptExePath = "/run/tool.vel";
}

struct LineReading {
    std::vector<std::string> arguments;  // up to the first argument that holds a call
    std::optional<std::string> disagreement;
};

// The arguments of the line from start (0-based: the blank after its command word).
inline LineReading CompareReadings(std::string_view line, std::size_t start)
{
    LineReading reading;
    TestRuntime reader;
    GiveVariablesValues(reader.runtime);
    TestRuntime scanner;
    GiveVariablesValues(scanner.runtime);
    scanner.SetLine(std::string(line), static_cast<int>(start) + 1);

    ValueBuilder builder(reader.runtime);
    ArgumentReader argumentReader(line, builder);
    std::size_t position = start;
    bool sawWithoutParenthesis = false;
    while (position < line.size()) {
        builder.value.clear();
        if (!argumentReader.Argument(position))
            return reading;
        if (position < line.size())
            ++position;
        sawWithoutParenthesis = sawWithoutParenthesis || builder.withoutParenthesis;
        std::string scanned = NextArgument(scanner.runtime);
        reading.arguments.push_back(builder.value);
        if (scanned != builder.value) {
            reading.disagreement = "argument " + std::to_string(reading.arguments.size()) + ": the reader has [" + builder.value + "], the scanner [" + scanned + "]";
            return reading;
        }
    }
    if (scanner.runtime.ScanPos <= scanner.runtime.LineLength())
        reading.disagreement = "the scanner has more arguments after " + std::to_string(reading.arguments.size());
    else if (sawWithoutParenthesis != (scanner.runtime.ErrorCode == ErrorFunctionWithoutParenthesis))
        reading.disagreement = "only one of them finds an \"@\" without \"(\"";
    return reading;
}

}
