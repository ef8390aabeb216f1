#pragma once

#include "platform/ModuleEntry.h"
#include "platform/UserInterface.h"

#include <memory>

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
    void SyncWithWindowSystem() override;
    std::unique_ptr<DialogWindow> CreateDialogWindow(DialogEventSink& events) override;
    std::optional<std::string> ChooseFile(FileChooserRequest const& request) override;
    std::optional<std::string> ChooseFolder(FolderChooserRequest const& request) override;
    std::pair<int, int> MousePosition() override;
    void SetBusyCursor(bool busy) override;

private:
    std::unique_ptr<QApplication> m_application;
    bool m_busyCursor { false };
};

}
