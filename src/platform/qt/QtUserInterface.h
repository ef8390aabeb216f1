#pragma once

#include "platform/ToolkitModule.h"
#include "platform/UserInterface.h"

#include <memory>

class QApplication;

namespace velmora {

class QtUserInterface final : public UserInterface {
public:
    explicit QtUserInterface(ToolkitSettings const& settings);
    ~QtUserInterface() override;

    int ShowMessageBox(MessageBoxRequest const& request) override;
    std::optional<std::string> ShowInputBox(InputBoxRequest const& request) override;
    ScreenFacts PrimaryScreen() override;
    void Beep() override;
    void SetApplicationTitle(std::string const& title) override;
    void SetApplicationIcon(std::string const& path) override;
    void ProcessPendingEvents() override;

private:
    std::unique_ptr<QApplication> m_application;
};

}
