#include "boxes/BoxCommands.h"

#include "boxes/MessageBox.h"
#include "interp/Commands.h"
#include "interp/FixedTexts.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"

namespace velmora {

namespace {

// An error raised while expanding the text does not stop the box; an empty text does.
void ShowTextBox(Runtime& runtime, int style)
{
    std::string text = RequiredArgument(runtime);
    ShowMessageBox(runtime, runtime.AppTitle, text, style);
}

}

void InfoCommand(Runtime& runtime, CommandEntry const&)
{
    ShowTextBox(runtime, StyleInformation);
}

void WarnCommand(Runtime& runtime, CommandEntry const&)
{
    ShowTextBox(runtime, StyleWarning);
}

}
