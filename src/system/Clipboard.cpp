#include "system/Clipboard.h"

#include "interp/Commands.h"
#include "interp/ErrorCodes.h"
#include "interp/KeywordTable.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "platform/Ports.h"
#include "platform/UserInterface.h"

#include <optional>
#include <string>

namespace velmora {

namespace {

constexpr auto SubCommands = ListKeywords("CLEARAPPENDSET", { "CLEAR", "APPEND", "SET" });
enum ClipboardSubCommand {
    SubCommandClear = SubCommands.At("CLEAR"),
    SubCommandAppend = SubCommands.At("APPEND"),
    SubCommandSet = SubCommands.At("SET"),
};

constexpr std::string_view LineBreak = "\r\n";

// The text already there goes first, a line break between; an empty clipboard (or one
// holding no text) takes the new text alone.
void AppendToClipboard(Runtime& runtime)
{
    std::string text = runtime.ports.userInterface.ClipboardText().value_or(std::string());
    std::string added = NextArgument(runtime);
    if (!text.empty())
        text += LineBreak;
    text += added;
    (void)PutTextOnClipboard(runtime, text);
}

}

bool PutTextOnClipboard(Runtime& runtime, std::string_view text)
{
    return runtime.ports.userInterface.SetClipboardText(TextUpToNul(text));
}

void ClipboardCommand(Runtime& runtime, CommandEntry const&)
{
    std::string word = RequiredArgument(runtime);
    // CLIPBOARD reports nothing through @OK(): a clipboard that cannot be changed (none
    // without a display) leaves the flag as the previous command set it.
    switch (KeywordPosition(SubCommands.table, word)) {
    case SubCommandClear:
        (void)runtime.ports.userInterface.ClearClipboard();
        break;
    case SubCommandSet:
        (void)PutTextOnClipboard(runtime, NextArgument(runtime));
        break;
    case SubCommandAppend:
        AppendToClipboard(runtime);
        break;
    default:
        if (runtime.ErrorCode == ErrorNone)
            FailLine(runtime, ErrorUnknownSubCommand);
        break;
    }
}

TableWords ClipboardSubCommandWords()
{
    return SubCommands.Words();
}

}
