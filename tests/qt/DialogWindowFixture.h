#pragma once

#include "RecordingSink.h"
#include "platform/ModuleEntry.h"
#include "platform/qt/QtUserInterface.h"

#include <QApplication>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace velmora {

// One toolkit per suite, as the runtime has one per run; a fresh window for every test,
// driven through the port and looked at through Qt.
class DialogWindowFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ModuleSettings settings { true, "Dialogs", "" };
        toolkit = std::make_unique<QtUserInterface>(settings);
    }
    static void TearDownTestSuite() { toolkit.reset(); }

    void SetUp() override
    {
        window = toolkit->CreateDialogWindow(sink);
        ASSERT_NE(window, nullptr);
        window->SetTitle("Dialog");
        window->SetGeometry(100, 120, 400, 300 + window->CaptionHeight());
    }
    void TearDown() override
    {
        window.reset();
        QApplication::processEvents();
    }

    QWidget& Window() { return dynamic_cast<QWidget&>(*window); }

    ControlId Add(ControlKind kind, std::string const& name, Bounds bounds = { 10, 10, 150, 24 })
    {
        return window->AddControl(kind, name, bounds);
    }

    // The Qt object behind a control, found by the name it was given.
    template<typename Part>
    Part& Find(std::string const& name)
    {
        auto* found = Window().findChild<Part*>(QString::fromStdString(name));
        if (!found)
            throw std::runtime_error("no part named " + name);
        return *found;
    }

    void ShowWindow()
    {
        window->Show();
        QApplication::processEvents();
    }

    std::optional<std::string> Do(UserAction::Kind kind, ControlId control = -1, std::string text = {})
    {
        UserAction action;
        action.kind = kind;
        action.control = control;
        action.text = std::move(text);
        return window->Perform(action);
    }

    std::string Path(char const* name) const { return folder.filePath(QString::fromUtf8(name)).toStdString(); }

    static inline std::unique_ptr<QtUserInterface> toolkit;
    RecordingSink sink;
    std::unique_ptr<DialogWindow> window;
    QTemporaryDir folder;
};

}
