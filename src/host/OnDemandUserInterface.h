#pragma once

#include "platform/LazyPort.h"
#include "platform/ModuleEntry.h"
#include "platform/UserInterface.h"

#include <functional>

namespace velmora {

// The toolkit as the core sees it: the module is loaded on the first call that needs
// it, so that a script that shows nothing never starts the toolkit. Calls that need no
// toolkit (events, the busy cursor, title and icon before anything is shown) do not
// load it; the title and icon are handed over when it starts.
class OnDemandUserInterface final : public UserInterface {
public:
    using ModuleFactory = std::function<std::unique_ptr<UserInterface>(ModuleSettings const& settings)>;

    // An empty factory: the fallback answers every call.
    OnDemandUserInterface(UserInterface& fallback, ModuleFactory factory, bool offscreen);
    ~OnDemandUserInterface() override;

    int ShowMessageBox(MessageBoxRequest const& request) override;
    std::optional<std::string> ShowInputBox(InputBoxRequest const& request) override;
    ScreenFacts PrimaryScreen() override;
    void Beep() override;
    void SetApplicationTitle(std::string const& title) override;
    void SetApplicationIcon(std::string const& path) override;
    void ProcessPendingEvents() override;
    void SyncWithWindowSystem() override;
    std::unique_ptr<DialogWindow> CreateDialogWindow(DialogEventSink& events) override;
    std::optional<std::string> ChooseFile(FileChooserRequest const& request) override;
    std::optional<std::string> ChooseFolder(FolderChooserRequest const& request) override;
    std::pair<int, int> MousePosition() override;
    void SetBusyCursor(bool busy) override;
    std::optional<std::string> ClipboardText() override;
    bool SetClipboardText(std::string const& text) override;
    bool ClearClipboard() override;

    // Ends the toolkit before the process exits.
    void Shutdown();

private:
    std::string m_title;
    std::string m_icon;
    LazyPort<UserInterface> m_port;
};

}
