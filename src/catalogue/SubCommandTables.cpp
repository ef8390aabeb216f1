#include "conversations/Conversation.h"
#include "dialogs/DialogOperations.h"
#include "interp/Commands.h"
#include "interp/SimpleCommands.h"
#include "lists/ListCommand.h"
#include "system/Clipboard.h"
#include "files/FileCommands.h"
#include "settings/IniFiles.h"
#include "settings/Registry.h"
#include "shortcuts/Shortcuts.h"
#include "system/Shutdown.h"
#include "windows/WindowCommand.h"

#include <stdexcept>

namespace velmora {

namespace {

// A command is named by its handler, so that no command word is written twice; the words
// come from the table beside the handler's code, and what the handler sets for a word its
// table selects nothing with (DIALOG and DDE first want a dialog open) is written beside it.
struct SubCommandSource {
    CommandHandler handler;
    int argument;
    TableWords (*words)();
    RunTimeError unknownWord { ErrorUnknownSubCommand };
    RunTimeError withoutDialog { ErrorNone };
};

constexpr SubCommandSource SubCommandSources[] = {
    { ClipboardCommand, 1, ClipboardSubCommandWords },
    { DdeCommand, 1, DdeSubCommandWords, ErrorUnknownSubCommand, ErrorNoDialog },
    { DialogCommand, 1, DialogSubCommandWords, ErrorUnknownSubCommand, ErrorNoDialog },
    { DirectoryCommand, 1, DirectorySubCommandWords },
    // Any other word counts as none: the machine is powered off.
    { ExitSystemCommand, 1, ExitSystemWords, ErrorNone },
    { FileCommand, 1, FileSubCommandWords },
    { IniFileCommand, 1, IniFileSubCommandWords },
    { LinkCommand, 1, LinkSubCommandWords },
    // LIST names its list first.
    { ListCommand, 2, ListSubCommandWords, ErrorInvalidList },
    { OptionCommand, 1, OptionSubCommandWords },
    { RegistryCommand, 1, RegistrySubCommandWords },
    { WindowCommand, 1, WindowSubCommandWords },
};

}

std::vector<SubCommandGroup> AllSubCommands()
{
    std::vector<CommandEntry const*> commands = AllCommands();
    std::vector<SubCommandGroup> groups;
    for (SubCommandSource const& source : SubCommandSources) {
        CommandEntry const* named = nullptr;
        for (CommandEntry const* command : commands) {
            if (command->handler == source.handler && !named)
                named = command;
        }
        if (!named)
            throw std::logic_error("a sub-command table belongs to no command word");
        groups.push_back({ named->name, source.argument, source.words(), source.unknownWord, source.withoutDialog });
    }
    return groups;
}

}
