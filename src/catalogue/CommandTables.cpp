#include "boxes/BoxCommands.h"
#include "dialogs/DialogOperations.h"
#include "interp/Commands.h"
#include "interp/ControlFlow.h"
#include "interp/KeywordTable.h"
#include "interp/SimpleCommands.h"
#include "interp/Variables.h"
#include "lists/ListCommand.h"
#include "system/IniFiles.h"
#include "system/FileCommands.h"
#include "system/Registry.h"


namespace velmora {

namespace {

// The show mode a RUN word passes to the program starter.
enum ShowMode { ShowHidden = 0, ShowMinimised = 2, ShowMaximised = 3, ShowNormal = 5 };

constexpr CommandEntry BelowD[] = {
    { 1, "BEEP", BeepCommand },
    { 5, "CLIPBOARD", CommandNotBuilt },
    { 14, "BREAK", NoActionCommand },
};

constexpr CommandEntry DToE[] = {
    { 1, "DIALOG", DialogCommand },
    { 7, "ELSE", ElseCommand },
    { 10, "END", NoActionCommand },
    { 12, "DDE", CommandNotBuilt },
    { 14, "EXIT", ExitCommand },
    { 18, "DIRECTORY", DirectoryCommand },
    { 27, "EXITWIN", CommandNotBuilt },
    { 34, "EXTERNAL", CommandNotBuilt },
};

constexpr CommandEntry FToM[] = {
    { 1, "GOSUB", GosubCommand },
    { 6, "GOTO", GotoCommand },
    { 10, "IF", IfCommand },
    { 12, "INFO", InfoCommand },
    { 16, "INIFILE", IniFileCommand },
    { 19, "FILE", FileCommand },
    { 23, "LIST", ListCommand },
    { 27, "LINK", LinkCommand },
};

constexpr CommandEntry NToR[] = {
    { 1, "REGISTRY", RegistryCommand },
    { 9, "REM", NoActionCommand },
    { 12, "REPEAT", RepeatCommand },
    { 18, "RUN", CommandNotBuilt, ShowNormal },
    { 21, "RUNH", CommandNotBuilt, ShowHidden },
    { 25, "RUNM", CommandNotBuilt, ShowMaximised },
    { 29, "RUNZ", CommandNotBuilt, ShowMinimised },
    { 33, "PLAY", CommandNotBuilt },
    { 37, "OPTION", OptionCommand },
    { 43, "PARSE", ParseCommand },
};

constexpr CommandEntry SAndAbove[] = {
    { 1, "SHIFT", ShiftCommand },
    { 5, "TITLE", TitleCommand },
    { 10, "UNTIL", UntilCommand },
    { 15, "WAIT", WaitCommand },
    { 19, "WINDOW", CommandNotBuilt },
    { 24, "WARN", WarnCommand },
    { 28, "SHELL", CommandNotBuilt },
    { 33, "STOP", StopCommand },
    { 37, "WINHELP", CommandNotBuilt },
};

using CommandTable = KeywordTableOf<CommandEntry>;

constexpr CommandTable CommandTables[] = {
    { "BEEPCLIPBOARDBREAK", BelowD },
    { "DIALOGELSENDDEXITDIRECTORYEXITWINEXTERNAL", DToE },
    { "GOSUBGOTOIFINFOINIFILELISTLINK", FToM },
    { "REGISTRYREMREPEATRUNRUNHRUNMRUNZPLAYOPTIONPARSE", NToR },
    { "SHIFTITLEUNTILWAITWINDOWARNSHELLSTOPWINHELP", SAndAbove },
};

// The first character picks the table, compared as an unsigned byte.
CommandTable const& TableFor(char first)
{
    auto code = static_cast<unsigned char>(first);
    if (code <= 'C')
        return CommandTables[0];
    if (code <= 'E')
        return CommandTables[1];
    if (code <= 'M')
        return CommandTables[2];
    if (code <= 'R')
        return CommandTables[3];
    return CommandTables[4];
}

}

CommandEntry const* FindCommand(std::string_view commandWord)
{
    if (commandWord.empty())
        return nullptr;
    return TableFor(commandWord.front()).Find(commandWord);
}

}
