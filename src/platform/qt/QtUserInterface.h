#pragma once

#include "platform/ModuleEntry.h"
#include "platform/UserInterface.h"
#include "platform/qt/EventWatch.h"

#include <memory>
#include <string>
#include <vector>

class QApplication;

namespace velmora {

class QtUserInterface final : public UserInterface {
public:
    explicit QtUserInterface(ModuleSettings const& settings);
    ~QtUserInterface() override;

    int ShowMessageBox(MessageBoxRequest const& request) override;
    std::optional<std::string> ShowInputBox(InputBoxRequest const& request) override;
    ScreenFacts PrimaryScreen() override;
    void Beep() override;
    void SetApplicationTitle(std::string const& title) override;
    void SetApplicationIcon(std::string const& path) override;
    std::optional<std::string> ClipboardText() override;
    bool SetClipboardText(std::string const& text) override;
    bool ClearClipboard() override;
    void ProcessPendingEvents() override;
    void ProcessArrivedEvents() override;
    void ExpectEvents() override;
    void SyncWithWindowSystem() override;
    std::unique_ptr<DialogWindow> CreateDialogWindow(DialogEventSink& events) override;
    std::optional<std::string> ChooseFile(FileChooserRequest const& request) override;
    std::optional<std::string> ChooseFolder(FolderChooserRequest const& request) override;
    std::pair<int, int> MousePosition() override;
    void SetBusyCursor(bool busy) override;

private:
    // QApplication keeps references to its argument count and texts for its whole life:
    // they are declared before it, so they outlive it.
    std::string m_programName { "velmora" };
    std::string m_platformOption { "-platform" };
    std::string m_offscreenPlatform { "offscreen" };
    std::vector<char*> m_arguments { m_programName.data() };
    int m_argumentCount { 1 };
    std::unique_ptr<QApplication> m_application;
    // Made after the application, whose dispatcher it watches, and ended before it.
    std::unique_ptr<EventWatch> m_watch;
    bool m_busyCursor { false };
};

}
