#include "boxes/BoxCommands.h"
#include "boxes/HelpFiles.h"
#include "conversations/Conversation.h"
#include "dialogs/DialogOperations.h"
#include "extensions/ExternalCommand.h"
#include "interp/Commands.h"
#include "interp/ControlFlow.h"
#include "interp/KeywordTable.h"
#include "interp/SimpleCommands.h"
#include "interp/Variables.h"
#include "lists/ListCommand.h"
#include "platform/ProgramStarter.h"
#include "system/Clipboard.h"
#include "settings/IniFiles.h"
#include "files/FileCommands.h"
#include "programs/Programs.h"
#include "settings/Registry.h"
#include "shortcuts/Shortcuts.h"
#include "system/Shutdown.h"
#include "media/SoundCommands.h"


#include "windows/WindowCommand.h"

namespace velmora {

namespace {

// The show mode a RUN word passes to the program starter.
constexpr int Shown(ShowMode mode)
{
    return static_cast<int>(mode);
}

constexpr std::string_view BelowDWords = "BEEPCLIPBOARDBREAK";
constexpr auto BelowD = PlacedRows<CommandEntry>(BelowDWords, {
    { .name = "BEEP", .handler = BeepCommand, .argumentsRead = 0 },
    { "CLIPBOARD", ClipboardCommand },
    { "BREAK", NoActionCommand },
});

constexpr std::string_view DToEWords = "DIALOGELSENDDEXITDIRECTORYEXITWINEXTERNAL";
constexpr auto DToE = PlacedRows<CommandEntry>(DToEWords, {
    { "DIALOG", DialogCommand },
    { .name = "ELSE", .handler = ElseCommand, .argumentsRead = 0 },
    { .name = "END", .handler = NoActionCommand, .argumentsRead = 0 },
    { "DDE", DdeCommand },
    { .name = "EXIT", .handler = ExitCommand, .argumentsRead = 0 },
    { "DIRECTORY", DirectoryCommand },
    { "EXITWIN", ExitSystemCommand },
    { "EXTERNAL", ExternalCommand },
});

constexpr std::string_view FToMWords = "GOSUBGOTOIFINFOINIFILELISTLINK";
constexpr auto FToM = PlacedRows<CommandEntry>(FToMWords, {
    { .name = "GOSUB", .handler = GosubCommand, .argumentsRead = 1 },
    { .name = "GOTO", .handler = GotoCommand, .argumentsRead = 1 },
    { .name = "IF", .handler = IfCommand, .argumentsRead = 1 },
    { .name = "INFO", .handler = InfoCommand, .argumentsRead = 1 },
    { "INIFILE", IniFileCommand },
    { "FILE", FileCommand },
    { "LIST", ListCommand },
    { "LINK", LinkCommand },
});

constexpr std::string_view NToRWords = "REGISTRYREMREPEATRUNRUNHRUNMRUNZPLAYOPTIONPARSE";
constexpr auto NToR = PlacedRows<CommandEntry>(NToRWords, {
    { "REGISTRY", RegistryCommand },
    { "REM", NoActionCommand },
    { .name = "REPEAT", .handler = RepeatCommand, .argumentsRead = 0 },
    { "RUN", RunCommand, Shown(ShowMode::Normal) },
    { "RUNH", RunCommand, Shown(ShowMode::Hidden) },
    { "RUNM", RunCommand, Shown(ShowMode::Maximised) },
    { "RUNZ", RunCommand, Shown(ShowMode::Minimised) },
    { "PLAY", PlayCommand },
    { "OPTION", OptionCommand },
    { "PARSE", ParseCommand },
});

constexpr std::string_view SAndAboveWords = "SHIFTITLEUNTILWAITWINDOWARNSHELLSTOPWINHELP";
constexpr auto SAndAbove = PlacedRows<CommandEntry>(SAndAboveWords, {
    { .name = "SHIFT", .handler = ShiftCommand, .argumentsRead = 0 },
    { .name = "TITLE", .handler = TitleCommand, .argumentsRead = 1 },
    { .name = "UNTIL", .handler = UntilCommand, .argumentsRead = 1 },
    { "WAIT", WaitCommand },
    { "WINDOW", WindowCommand },
    { .name = "WARN", .handler = WarnCommand, .argumentsRead = 1 },
    { "SHELL", ShellCommand },
    { .name = "STOP", .handler = StopCommand, .argumentsRead = 1 },
    { "WINHELP", HelpCommand },
});

using CommandTable = KeywordTableOf<CommandEntry>;

constexpr CommandTable CommandTables[] = {
    { BelowDWords, BelowD },
    { DToEWords, DToE },
    { FToMWords, FToM },
    { NToRWords, NToR },
    { SAndAboveWords, SAndAbove },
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

std::vector<CommandEntry const*> AllCommands()
{
    return RowsOf(CommandTables);
}

}
