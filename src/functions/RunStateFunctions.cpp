#include "functions/RunStateFunctions.h"

#include "interp/Conversions.h"
#include "interp/FunctionEntry.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "interp/Text.h"

namespace velmora {

void SuccessFunction(Runtime& runtime, FunctionEntry const&)
{
    // The ignored argument is read first: calls in it may change the flag.
    NextFunctionArgument(runtime);
    runtime.FunctionResult = runtime.SuccessFlag ? "1" : "";
}

void EventFunction(Runtime& runtime, FunctionEntry const&)
{
    NextFunctionArgument(runtime);
    runtime.FunctionResult = std::move(runtime.PendingEvent);
    runtime.PendingEvent.clear();
}

void ErrorFunction(Runtime& runtime, FunctionEntry const&)
{
    std::string letters = UpperCase(FunctionArgumentOrDefault(runtime, "E"));
    std::string result;
    for (char letter : letters) {
        switch (letter) {
        case 'E':
            AppendField(runtime, result, IntegerToText(runtime.TrappedErrorCode));
            break;
        case 'N':
            AppendField(runtime, result, IntegerToText(runtime.TrappedErrorLine));
            break;
        case 'L': {
            auto index = static_cast<std::size_t>(runtime.TrappedErrorLine);
            AppendField(runtime, result, index < runtime.ScriptStore.size() ? runtime.ScriptStore[index] : std::string {});
            break;
        }
        default:
            break;
        }
    }
    runtime.FunctionResult = std::move(result);
}

void ReturnCodeFunction(Runtime& runtime, FunctionEntry const&)
{
    NextFunctionArgument(runtime);
    runtime.FunctionResult = IntegerToText(runtime.LastExitCode);
}

void SharedBufferFunction(Runtime& runtime, FunctionEntry const&)
{
    NextFunctionArgument(runtime);
    runtime.FunctionResult = IntegerToText(SharedTextBufferNumber);
}

}
