#pragma once

#include "platform/UserInterface.h"

#include <memory>
#include <string>

namespace velmora {

class Console;

// Stands for the toolkit until a call needs it, then loads the toolkit module found
// beside the runtime (or in its install folder) and hands every call on.
class ToolkitLoader final : public UserInterface {
public:
    ToolkitLoader(Console& console, bool headless);
    ~ToolkitLoader() override;

    int ShowMessageBox(MessageBoxRequest const& request) override;
    std::optional<std::string> ShowInputBox(InputBoxRequest const& request) override;
    ScreenFacts PrimaryScreen() override;
    void Beep() override;
    void SetApplicationTitle(std::string const& title) override;
    void SetApplicationIcon(std::string const& path) override;
    void ProcessPendingEvents() override
    {
        if (m_toolkit)
            m_toolkit->ProcessPendingEvents();
    }
    std::unique_ptr<DialogWindow> CreateDialogWindow(DialogEventSink& events) override;
    std::optional<std::string> ChooseFile(FileChooserRequest const& request) override;
    std::optional<std::string> ChooseFolder(FolderChooserRequest const& request) override;
    std::pair<int, int> MousePosition() override;
    void SetBusyCursor(bool busy) override;
    std::optional<std::string> ClipboardText() override;
    bool SetClipboardText(std::string const& text) override;

    // Ends the toolkit before the process exits.
    void Shutdown();

private:
    UserInterface* Toolkit();

    Console& m_console;
    bool m_headless;
    bool m_loadFailed { false };
    std::string m_title;
    std::string m_icon;
    std::unique_ptr<UserInterface> m_toolkit;
};

}
