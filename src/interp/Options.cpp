#include "interp/Commands.h"
#include "interp/Conversions.h"
#include "interp/ErrorCodes.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "interp/SimpleCommands.h"
#include "interp/Text.h"
#include "platform/Ports.h"
#include "platform/ProcessControl.h"
#include "interp/Priority.h"

namespace velmora {

namespace {

enum OptionWord {
    OptionFileName = 1,
    OptionSleepTime = 9,
    OptionFieldSeparator = 18,
    OptionRegistryBuffer = 26,
    OptionPriority = 32,
    OptionKeyDelay = 40,
    OptionErrorTrap = 47,
    OptionScale = 56,
    OptionDecimalSeparator = 61,
};

constexpr std::string_view OptionTable = "FILENAMESLEEPTIMEFIELDSEPREGBUFPRIORITYSKDELAYERRORTRAPSCALEDECIMALSEP";

std::int32_t NumberOrDefault(Runtime& runtime, std::string_view defaultValue)
{
    return TextToInteger(ArgumentOrDefault(runtime, defaultValue));
}

char FirstCharacterOrDefault(Runtime& runtime, std::string_view defaultValue)
{
    return ArgumentOrDefault(runtime, defaultValue).front();
}

}

void OptionCommand(Runtime& runtime, CommandEntry const&)
{
    std::string word = RequiredArgument(runtime);
    switch (LookupSubKeyword(runtime, word, OptionTable)) {
    case OptionFileName:
        runtime.ShortFileNames = EqualIgnoringCase(NextArgument(runtime), "SHORT");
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
        (void)runtime.ports.processControl.SetPriority(PriorityClassFromWord(NextArgument(runtime)));
        break;
    case OptionKeyDelay:
        runtime.KeyDelay = NumberOrDefault(runtime, "10");
        break;
    case OptionErrorTrap:
        runtime.ErrorTrapLabel = NextArgument(runtime);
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
