#include "interp/Scanner.h"

#include "interp/Conversions.h"
#include "interp/ErrorCodes.h"
#include "interp/FunctionCall.h"
#include "interp/KeywordTable.h"
#include "interp/ParsedEvaluation.h"
#include "interp/Runtime.h"
#include "interp/Variables.h"
#include "platform/FileSystem.h"
#include "platform/Ports.h"

#include <algorithm>

namespace velmora {

namespace {

void DeleteCharacterAt(Runtime& runtime, int position)
{
    runtime.LineText.erase(static_cast<std::size_t>(position - 1), 1);
}

// A quoted part: both quotes go, the text between stays as written. ScanPos ends on the
// last character of that text.
void TakeQuotedPart(Runtime& runtime)
{
    DeleteCharacterAt(runtime, runtime.ScanPos);
    while (runtime.ScanPos < runtime.LineLength() && runtime.CharacterAt(runtime.ScanPos) != '"')
        ++runtime.ScanPos;
    if (runtime.CharacterAt(runtime.ScanPos) == '"') {
        DeleteCharacterAt(runtime, runtime.ScanPos);
        --runtime.ScanPos;
    }
}

bool NeedsExpansion(char character)
{
    return character == '"' || character == '%' || character == '@';
}

// The step both scanners share for the character at ScanPos.
void ExpandAtScanPosition(Runtime& runtime, char character)
{
    switch (character) {
    case '"':
        TakeQuotedPart(runtime);
        break;
    case '%':
        ExpandVariable(runtime);
        break;
    case '@':
        EvaluateFunction(runtime);
        break;
    default:
        break;
    }
}

// The text from start up to (not including) end; a scan that ran past the line's end
// (a lone quote as its last character) stops at the line's end.
std::string TextBetween(Runtime const& runtime, int start, int end)
{
    end = std::min(end, runtime.LineLength() + 1);
    if (end <= start)
        return {};
    return std::string(runtime.LineText.data() + start - 1, static_cast<std::size_t>(end - start));
}

// The argument from ScanPos up to the first comma the line itself holds.
inline std::string ArgumentFrom(Runtime& runtime)
{
    if (runtime.ScanPos > runtime.LineLength())
        return {};
    int start = runtime.ScanPos;
    int length = runtime.LineLength();
    char character = runtime.CharacterAt(runtime.ScanPos);
    while (runtime.ScanPos <= length && character != ',') {
        if (NeedsExpansion(character)) {
            ExpandAtScanPosition(runtime, character);
            length = runtime.LineLength();
        }
        ++runtime.ScanPos;
        if (runtime.ScanPos <= length)
            character = runtime.CharacterAt(runtime.ScanPos);
    }
    std::string argument = TextBetween(runtime, start, runtime.ScanPos);
    if (character == ',')
        ++runtime.ScanPos;
    return argument;
}

}

std::string NextArgument(Runtime& runtime)
{
    if (runtime.prepared.ready)
        return TakePreparedArgument(runtime);
    if (runtime.ScanPos > runtime.LineLength())
        return {};
    while (runtime.ScanPos < runtime.LineLength() && runtime.CharacterAt(runtime.ScanPos) == ' ')
        ++runtime.ScanPos;
    return ArgumentFrom(runtime);
}

std::string ArgumentFromScanPosition(Runtime& runtime)
{
    return ArgumentFrom(runtime);
}

std::string RequiredArgument(Runtime& runtime)
{
    std::string argument = NextArgument(runtime);
    if (argument.empty())
        FailLine(runtime, ErrorRequiredArgumentMissing);
    return argument;
}

std::string ArgumentOrDefault(Runtime& runtime, std::string_view defaultValue)
{
    std::string argument = NextArgument(runtime);
    return argument.empty() ? std::string(defaultValue) : argument;
}

FourIntegers ReadFourIntegers(Runtime& runtime)
{
    FourIntegers result;
    for (std::int32_t& value : result.values) {
        value = TextToInteger(NextArgument(runtime));
        if (value == NotNumeric)
            value = -1;
        if (runtime.ErrorCode > 0)
            break;
    }
    return result;
}

std::string NextFunctionArgument(Runtime& runtime)
{
    if (runtime.parsedCall)
        return NextParsedArgument(runtime);
    if (runtime.ScanPos <= runtime.LineLength() && runtime.CharacterAt(runtime.ScanPos) != ')')
        ++runtime.ScanPos;
    while (runtime.ScanPos < runtime.LineLength() && runtime.CharacterAt(runtime.ScanPos) == ' ')
        ++runtime.ScanPos;
    int start = runtime.ScanPos;
    int length = runtime.LineLength();
    char character = runtime.CharacterAt(runtime.ScanPos);
    while (runtime.ScanPos < length && character != ',' && character != ')') {
        if (NeedsExpansion(character)) {
            ExpandAtScanPosition(runtime, character);
            length = runtime.LineLength();
        }
        ++runtime.ScanPos;
        character = runtime.CharacterAt(runtime.ScanPos);
    }
    return TextBetween(runtime, start, runtime.ScanPos);
}

bool MoreFunctionArguments(Runtime const& runtime)
{
    if (runtime.parsedCall)
        return MoreParsedArguments(runtime);
    return runtime.ScanPos <= runtime.LineLength() && runtime.CharacterAt(runtime.ScanPos) != ')';
}

std::string FunctionArgumentOrDefault(Runtime& runtime, std::string_view defaultValue)
{
    std::string argument = NextFunctionArgument(runtime);
    return argument.empty() ? std::string(defaultValue) : argument;
}

std::string_view FunctionArgumentView(Runtime& runtime, std::string& storage)
{
    return FunctionArgumentValue(runtime, storage).Text();
}

ArgumentValue FunctionArgumentValue(Runtime& runtime, std::string& storage)
{
    if (runtime.parsedCall)
        return NextParsedArgumentValue(runtime, storage);
    storage = NextFunctionArgument(runtime);
    return { storage, std::nullopt };
}

namespace {

std::int32_t IntegerFromArgumentValue(Runtime& runtime)
{
    std::string storage;
    ArgumentValue argument = FunctionArgumentValue(runtime, storage);
    std::optional<std::int32_t> number = argument.Number();
    return number ? *number : TextToInteger(argument.Text());
}

}

ArgumentValue NumberOrFunctionArgumentValue(Runtime& runtime, std::string& storage)
{
    if (std::optional<std::int32_t> number = NumberArgumentAtHand(runtime))
        return { *number, storage };
    return FunctionArgumentValue(runtime, storage);
}

std::int32_t IntegerFunctionArgument(Runtime& runtime)
{
    // A number at hand needs no text and no storage for it.
    std::optional<std::int32_t> number = NumberArgumentAtHand(runtime);
    std::int32_t value = number ? *number : IntegerFromArgumentValue(runtime);
    runtime.SuccessFlag = value != NotNumeric;
    return value;
}

void AppendField(Runtime& runtime, std::string& result, std::string_view text)
{
    if (!result.empty())
        result += runtime.options.fieldSeparator;
    result += text;
}

void ExpandVariable(Runtime& runtime)
{
    std::string const* value = VariableForName(runtime, runtime.CharacterAt(runtime.ScanPos + 1));
    if (!value || runtime.ScanPos + 1 > runtime.LineLength())
        return;
    auto position = static_cast<std::size_t>(runtime.ScanPos - 1);
    if (value->empty()) {
        runtime.LineText.erase(position, 2);
        --runtime.ScanPos;
        return;
    }
    runtime.LineText.replace(position, 2, *value);
    runtime.ScanPos += static_cast<int>(value->size()) - 1;
}

int LookupSubKeyword(Runtime& runtime, std::string_view word, std::string_view table)
{
    if (word.empty()) {
        FailLine(runtime, ErrorRequiredArgumentMissing);
        return -1;
    }
    return KeywordPosition(table, word);
}

std::string ResolveFileName(Runtime& runtime, std::string const& name)
{
    FileSystem& fileSystem = runtime.ports.fileSystem;
    if (!name.empty() && fileSystem.IsFile(name))
        return fileSystem.AbsolutePath(name);
    if (!runtime.ScriptDirectory.empty())
        return runtime.ScriptDirectory + name;
    return name;
}

std::string TextUpToNul(std::string_view text)
{
    return std::string(text.substr(0, text.find('\0')));
}

}
