#include "interp/FunctionCall.h"

#include "interp/ErrorCodes.h"
#include "interp/Runtime.h"
#include "interp/Text.h"
#include "system/ExtensionLibrary.h"

namespace velmora {

void EvaluateFunction(Runtime& runtime)
{
    int start = runtime.ScanPos;
    int position = start + 2;
    while (position < runtime.LineLength() && runtime.CharacterAt(position) != '(')
        ++position;
    if (position >= runtime.LineLength()) {
        runtime.ErrorCode = ErrorFunctionWithoutParenthesis;
        runtime.ScanPos = std::min(position, runtime.LineLength());
        return;
    }
    std::string name = UpperCase(std::string_view(runtime.LineText).substr(static_cast<std::size_t>(start), static_cast<std::size_t>(position - start - 1)));
    runtime.ScanPos = position;
    // Calls nest through the scanner: keep the caller's result aside.
    std::string outerResult = std::move(runtime.FunctionResult);
    runtime.FunctionResult.clear();

    if (!runtime.functions.Evaluate(runtime, name)) {
        runtime.ErrorCode = ErrorUnknownFunction;
        for (auto& extension : runtime.Extensions) {
            if (EqualIgnoringCase(extension->Name(), name)) {
                runtime.ErrorCode = ErrorNone;
                extension->EvaluateFunction(runtime);
                break;
            }
        }
    }

    auto spliceStart = static_cast<std::size_t>(start - 1);
    auto spliceLength = static_cast<std::size_t>(runtime.ScanPos - start + 1);
    runtime.LineText.replace(spliceStart, spliceLength, runtime.FunctionResult);
    runtime.ScanPos = start + static_cast<int>(runtime.FunctionResult.size()) - 1;
    runtime.FunctionResult = std::move(outerResult);
}

}
