#include "system/SystemFunctions.h"

#include "interp/FunctionEntry.h"
#include "interp/FixedTexts.h"
#include "interp/Conversions.h"
#include "interp/ErrorCodes.h"
#include "interp/KeywordTable.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "interp/Text.h"
#include "platform/Ports.h"
#include "platform/SystemFacts.h"
#include "platform/UserInterface.h"

#include <algorithm>
#include <limits>

namespace velmora {

namespace {

constexpr std::string_view SystemKeywordTable = "WINVERSCREENWIDTHSCREENHEIGHTWIN32PIXPERINFREEMEMQZVER";

enum SystemKeyword {
    KeywordWindowsVersion = KeywordAt(SystemKeywordTable, "WINVER"),
    KeywordScreenWidth = KeywordAt(SystemKeywordTable, "SCREENWIDTH"),
    KeywordScreenHeight = KeywordAt(SystemKeywordTable, "SCREENHEIGHT"),
    KeywordWin32 = KeywordAt(SystemKeywordTable, "WIN32"),
    KeywordPixelsPerInch = KeywordAt(SystemKeywordTable, "PIXPERIN"),
    KeywordFreeMemory = KeywordAt(SystemKeywordTable, "FREEMEM"),
    KeywordVersion = KeywordAt(SystemKeywordTable, "QZVER"),
};

}

void SystemInformationFunction(Runtime& runtime, FunctionEntry const&)
{
    std::string keyword = NextFunctionArgument(runtime);
    switch (KeywordPosition(SystemKeywordTable, keyword)) {
    case KeywordWindowsVersion:
        runtime.FunctionResult = runtime.ports.systemFacts.KernelVersion();
        break;
    case KeywordScreenWidth:
        runtime.FunctionResult = IntegerToText(runtime.ports.userInterface.PrimaryScreen().width);
        break;
    case KeywordScreenHeight:
        runtime.FunctionResult = IntegerToText(runtime.ports.userInterface.PrimaryScreen().height);
        break;
    case KeywordWin32:
        runtime.FunctionResult = "1";
        break;
    case KeywordPixelsPerInch:
        runtime.FunctionResult = IntegerToText(runtime.ports.userInterface.PrimaryScreen().pixelsPerInch);
        break;
    case KeywordFreeMemory: {
        std::int64_t available = runtime.ports.systemFacts.AvailableMemoryKiB();
        runtime.FunctionResult = IntegerToText(std::clamp<std::int64_t>(available, 0, std::numeric_limits<std::int32_t>::max()));
        break;
    }
    case KeywordVersion:
        runtime.FunctionResult = std::string(VersionText);
        break;
    default:
        runtime.ErrorCode = ErrorInvalidValue;
    }
}

void EnvironmentFunction(Runtime& runtime, FunctionEntry const&)
{
    runtime.SharedTextBuffer.clear();
    std::string name = NextFunctionArgument(runtime);
    auto value = runtime.ports.systemFacts.EnvironmentVariable(name);
    // The value must fit the buffer with its terminating NUL.
    if (value && value->size() < SharedTextBufferSize - 1)
        runtime.SharedTextBuffer = *value;
    runtime.FunctionResult = TextUpToNul(runtime.SharedTextBuffer);
}

}
