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

constexpr std::string_view OptionTable = "FILENAMESLEEPTIMEFIELDSEPREGBUFPRIORITYSKDELAYERRORTRAPSCALEDECIMALSEP";

enum OptionWord {
    OptionFileName = KeywordAt(OptionTable, "FILENAME"),
    OptionSleepTime = KeywordAt(OptionTable, "SLEEPTIME"),
    OptionFieldSeparator = KeywordAt(OptionTable, "FIELDSEP"),
    OptionRegistryBuffer = KeywordAt(OptionTable, "REGBUF"),
    OptionPriority = KeywordAt(OptionTable, "PRIORITY"),
    OptionKeyDelay = KeywordAt(OptionTable, "SKDELAY"),
    OptionErrorTrap = KeywordAt(OptionTable, "ERRORTRAP"),
    OptionScale = KeywordAt(OptionTable, "SCALE"),
    OptionDecimalSeparator = KeywordAt(OptionTable, "DECIMALSEP"),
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

std::string OptionValueOrDefault(Runtime& runtime, std::string_view defaultValue)
{
    std::string value = OptionValue(runtime);
    return value.empty() ? std::string(defaultValue) : value;
}

std::int32_t NumberOrDefault(Runtime& runtime, std::string_view defaultValue)
{
    return TextToInteger(OptionValueOrDefault(runtime, defaultValue));
}

char FirstCharacterOrDefault(Runtime& runtime, std::string_view defaultValue)
{
    return OptionValueOrDefault(runtime, defaultValue).front();
}

}

void OptionCommand(Runtime& runtime, CommandEntry const&)
{
    std::string word = RequiredArgument(runtime);
    switch (LookupSubKeyword(runtime, word, OptionTable)) {
    case OptionFileName:
        runtime.ShortFileNames = EqualIgnoringCase(OptionValue(runtime), "SHORT");
        break;
    case OptionSleepTime:
        runtime.SleepTime = NumberOrDefault(runtime, "50");
        break;
    case OptionFieldSeparator:
        runtime.FieldSeparator = FirstCharacterOrDefault(runtime, "|");
        break;
    case OptionRegistryBuffer:
        runtime.RegBufSize = NumberOrDefault(runtime, "256");
        break;
    case OptionPriority:
        // A refused change is not the script's concern.
        (void)runtime.ports.processControl.SetPriority(PriorityClassFromWord(OptionValue(runtime)));
        break;
    case OptionKeyDelay:
        runtime.KeyDelay = NumberOrDefault(runtime, "10");
        break;
    case OptionErrorTrap:
        runtime.ErrorTrapLabel = OptionValue(runtime);
        break;
    case OptionScale:
        runtime.ScaleBase = NumberOrDefault(runtime, "96");
        break;
    case OptionDecimalSeparator:
        runtime.DecimalSeparator = FirstCharacterOrDefault(runtime, ".");
        break;
    default:
        if (runtime.ErrorCode == ErrorNone)
            runtime.ErrorCode = ErrorUnknownSubCommand;
    }
}

}
