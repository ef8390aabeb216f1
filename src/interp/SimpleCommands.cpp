#include "interp/SimpleCommands.h"

#include "interp/Commands.h"
#include "interp/Conversions.h"
#include "interp/ErrorCodes.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "interp/Text.h"
#include "platform/Console.h"
#include "platform/Ports.h"
#include "platform/UserInterface.h"

namespace velmora {

void TitleCommand(Runtime& runtime, CommandEntry const&)
{
    std::string text = RequiredArgument(runtime);
    if (runtime.ErrorCode != ErrorNone)
        return;
    runtime.ports.userInterface.SetApplicationTitle(text);
    runtime.AppTitle = std::move(text);
}

void BeepCommand(Runtime& runtime, CommandEntry const&)
{
    runtime.ports.userInterface.Beep();
}

void NoActionCommand(Runtime&, CommandEntry const&)
{
}

}
