#pragma once

#include "platform/LazyPort.h"
#include "platform/ModuleEntry.h"
#include "platform/UserInterface.h"

#include <functional>

namespace velmora {

// The toolkit as the core sees it: the module is loaded on the first call that needs
// it, so that a script that shows nothing never starts the toolkit. Calls that need no
// toolkit (events, the busy cursor, title and icon before anything is shown) do not
// load it; the title and icon are handed over when it starts. Boxes answered without a
// person need no toolkit either: when the module is missing the fallback answers them.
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
    void ProcessArrivedEvents() override;
    void ExpectEvents() override;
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
    // The toolkit for a box, loaded now if need be. A box already answered (test mode,
    // the robot) goes to the fallback when the toolkit module is missing; a box for a
    // person, or a module found but unusable, ends the run as any use of it does.
    UserInterface& PortForBox(bool answered);

    std::string m_title;
    std::string m_icon;
    LazyPort<UserInterface> m_port;
};

}
