#include "boxes/InteractionFunctions.h"

#include "interp/FunctionEntry.h"
#include "boxes/InputBox.h"
#include "boxes/MessageBox.h"
#include "interp/Conversions.h"
#include "interp/ErrorCodes.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "interp/Text.h"

namespace velmora {

namespace {

constexpr int AnswerOk = 1;
constexpr int AnswerYes = 6;

}

void QuestionFunction(Runtime& runtime, FunctionEntry const& function)
{
    std::string text = NextFunctionArgument(runtime);
    int answer = ShowMessageBox(runtime, runtime.AppTitle, text, function.operation);
    int wanted = function.operation == AskStyle ? AnswerYes : AnswerOk;
    runtime.FunctionResult = answer == wanted ? "1" : "";
}

void MessageBoxFunction(Runtime& runtime, FunctionEntry const&)
{
    std::string text = NextFunctionArgument(runtime);
    std::string caption = FunctionArgumentOrDefault(runtime, runtime.AppTitle);
    std::int32_t style = TextToInteger(FunctionArgumentOrDefault(runtime, "1"));
    if (style < 1)
        style = 0;
    runtime.FunctionResult = IntegerToText(ShowMessageBox(runtime, caption, text, style));
}

void InputFunction(Runtime& runtime, FunctionEntry const&)
{
    std::string prompt = NextFunctionArgument(runtime);
    if (prompt.empty()) {
        runtime.ErrorCode = ErrorFunctionArgumentMissing;
        return;
    }
    std::string value = NextFunctionArgument(runtime);
    bool password = EqualIgnoringCase(NextFunctionArgument(runtime), "PASSWORD");
    runtime.SuccessFlag = ShowInputBox(runtime, runtime.AppTitle, prompt, value, password);
    runtime.FunctionResult = std::move(value);
}

}
