#include "interp/Commands.h"
#include "interp/Conversions.h"
#include "interp/ErrorCodes.h"
#include "interp/KeywordTable.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "interp/SimpleCommands.h"
#include "interp/Text.h"
#include "platform/Ports.h"
#include "platform/ProcessControl.h"
#include "interp/Priority.h"

namespace velmora {

namespace {

constexpr auto OptionWords = ListKeywords("FILENAMESLEEPTIMEFIELDSEPREGBUFPRIORITYSKDELAYERRORTRAPSCALEDECIMALSEP", {
    "FILENAME", "SLEEPTIME", "FIELDSEP", "REGBUF", "PRIORITY", "SKDELAY", "ERRORTRAP", "SCALE", "DECIMALSEP" });

enum OptionWord {
    OptionFileName = OptionWords.At("FILENAME"),
    OptionSleepTime = OptionWords.At("SLEEPTIME"),
    OptionFieldSeparator = OptionWords.At("FIELDSEP"),
    OptionRegistryBuffer = OptionWords.At("REGBUF"),
    OptionPriority = OptionWords.At("PRIORITY"),
    OptionKeyDelay = OptionWords.At("SKDELAY"),
    OptionErrorTrap = OptionWords.At("ERRORTRAP"),
    OptionScale = OptionWords.At("SCALE"),
    OptionDecimalSeparator = OptionWords.At("DECIMALSEP"),
};

// An option's value. Unquoted blanks are skipped, also where they end the line (which
// the scanner keeps as an argument of one blank): only a quoted blank is a blank value.
std::string OptionValue(Runtime& runtime)
{
    std::string_view rest;
    if (runtime.ScanPos <= runtime.LineLength())
        rest = std::string_view(runtime.LineText).substr(static_cast<std::size_t>(runtime.ScanPos - 1));
    if (rest.find_first_not_of(' ') == std::string_view::npos) {
        runtime.ScanPos = runtime.LineLength() + 1;
        return {};
    }
    return NextArgument(runtime);
}

// An empty value sets the option back to its default.
std::int32_t NumberOrDefault(Runtime& runtime, std::int32_t defaultValue)
{
    std::string value = OptionValue(runtime);
    return value.empty() ? defaultValue : TextToInteger(value);
}

char FirstCharacterOrDefault(Runtime& runtime, char defaultValue)
{
    std::string value = OptionValue(runtime);
    return value.empty() ? defaultValue : value.front();
}

// OPTION SCALE without a value scales from the usual 96 dots per inch.
constexpr std::int32_t DefaultScale = 96;

}

bool IsErrorTrapOption(std::string_view word)
{
    return !word.empty() && KeywordPosition(OptionWords.table, UpperCase(word)) == OptionErrorTrap;
}

void OptionCommand(Runtime& runtime, CommandEntry const&)
{
    std::string word = RequiredArgument(runtime);
    switch (LookupSubKeyword(runtime, word, OptionWords.table)) {
    case OptionFileName:
        runtime.options.shortFileNames = EqualIgnoringCase(OptionValue(runtime), "SHORT");
        break;
    case OptionSleepTime:
        runtime.options.sleepTime = NumberOrDefault(runtime, InterpreterOptions {}.sleepTime);
        break;
    case OptionFieldSeparator:
        runtime.options.fieldSeparator = FirstCharacterOrDefault(runtime, InterpreterOptions {}.fieldSeparator);
        break;
    case OptionRegistryBuffer:
        runtime.options.registryBufferSize = NumberOrDefault(runtime, InterpreterOptions {}.registryBufferSize);
        break;
    case OptionPriority:
        // A refused change is not the script's concern.
        (void)runtime.ports.processControl.SetPriority(PriorityClassFromWord(OptionValue(runtime)));
        break;
    case OptionKeyDelay:
        runtime.options.keyDelay = NumberOrDefault(runtime, InterpreterOptions {}.keyDelay);
        break;
    case OptionErrorTrap:
        runtime.ErrorTrapLabel = OptionValue(runtime);
        break;
    case OptionScale:
        runtime.options.scaleBase = NumberOrDefault(runtime, DefaultScale);
        break;
    case OptionDecimalSeparator:
        runtime.options.decimalSeparator = FirstCharacterOrDefault(runtime, InterpreterOptions {}.decimalSeparator);
        break;
    default:
        if (runtime.ErrorCode == ErrorNone)
            FailLine(runtime, ErrorUnknownSubCommand);
    }
}

TableWords OptionSubCommandWords()
{
    return OptionWords.Words();
}

}
