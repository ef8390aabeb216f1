#include "boxes/InputBox.h"

#include "robot/BoxAutomation.h"
#include "interp/Runtime.h"
#include "platform/Ports.h"
#include "platform/UserInterface.h"

namespace velmora {

bool ShowInputBox(Runtime& runtime, std::string const& caption, std::string const& prompt, std::string& value, bool password)
{
    InputBoxRequest request { caption, prompt, value, password, {} };
    request.automaticAnswer = runtime.automation.AnswerForInputBox(request);
    std::optional<std::string> typed = runtime.ports.userInterface.ShowInputBox(request);
    if (typed)
        value = std::move(*typed);
    runtime.automation.RecordInputBox(request, typed.has_value(), value);
    return typed.has_value();
}

}
