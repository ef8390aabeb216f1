#pragma once

#include "platform/UserInterface.h"

namespace velmora {

class Console;
class FileSystem;

// The toolkit's stand-in when there is no display and no test mode (ssh, cron, a
// container). Nothing is answered for the user: a box that only informs is printed on
// standard error; a box that asks is asked on the terminal when there is one, and
// otherwise ends the run (PortUnavailable). The rest gives what a desktop without
// those facilities would: no clipboard, no screen, no mouse.
class FallbackUserInterface final : public UserInterface {
public:
    FallbackUserInterface(Console& console, FileSystem& fileSystem);

    int ShowMessageBox(MessageBoxRequest const& request) override;
    std::optional<std::string> ShowInputBox(InputBoxRequest const& request) override;
    ScreenFacts PrimaryScreen() override { return {}; }
    void Beep() override { }
    void SetApplicationTitle(std::string const&) override { }
    void SetApplicationIcon(std::string const&) override { }
    void ProcessPendingEvents() override { }
    void ProcessArrivedEvents() override { }
    void ExpectEvents() override { }
    void SyncWithWindowSystem() override { }
    std::unique_ptr<DialogWindow> CreateDialogWindow(DialogEventSink& events) override;
    std::optional<std::string> ChooseFile(FileChooserRequest const& request) override;
    std::optional<std::string> ChooseFolder(FolderChooserRequest const& request) override;
    std::pair<int, int> MousePosition() override { return { 0, 0 }; }
    void SetBusyCursor(bool) override { }
    std::optional<std::string> ClipboardText() override { return std::nullopt; }
    bool SetClipboardText(std::string const&) override { return false; }
    bool ClearClipboard() override { return false; }

private:
    // The line typed for a box that has a Cancel: nothing for Cancel (an empty line,
    // Escape or the end of input). Refuses when no one can be asked.
    std::optional<std::string> AskForText(std::string_view kind, std::string const& heading, std::string const& question, bool hidden);
    std::optional<std::string> AskForPath(std::string_view kind, std::string const& title, std::string const& question);

    Console& m_console;
    FileSystem& m_fileSystem;
};

}
