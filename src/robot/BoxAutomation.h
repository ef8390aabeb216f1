#pragma once

#include "robot/Robot.h"
#include "platform/UserInterface.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace velmora {

class AppendingFile;
class Console;
class FileSystem;
struct InputBoxRequest;
struct MessageBoxRequest;

// Testing and unattended runs: the robot answers boxes, the transcript records them, and
// headless runs echo them and take the default answer.
class BoxAutomation {
public:
    BoxAutomation(Console& console, bool headless, std::optional<Robot> robot);
    ~BoxAutomation();
    BoxAutomation(BoxAutomation const&) = delete;
    BoxAutomation& operator=(BoxAutomation const&) = delete;

    // Opens (appending) the transcript; false when the file cannot be opened.
    bool OpenTranscript(FileSystem& fileSystem, std::string const& path);

    bool Headless() const { return m_headless; }

    // The answer to give a message box without a person, or nothing when a person answers.
    // Throws RobotFailure when the next robot step does not fit the box.
    std::optional<int> AnswerForMessageBox(MessageBoxRequest const& request);
    void RecordMessageBox(MessageBoxRequest const& request, std::int32_t style, int answer);

    // How to answer an input box, or nothing when a person answers.
    std::optional<InputBoxAnswer> AnswerForInputBox(InputBoxRequest const& request);
    void RecordInputBox(InputBoxRequest const& request, bool accepted, std::string const& result);

    // How to answer a file or folder chooser: a path, nothing for Cancel; or no answer
    // at all when a person answers.
    std::optional<std::optional<std::string>> AnswerForFileChooser();
    void RecordFileChooser(FileChooserRequest const& request, std::optional<std::string> const& chosen);
    std::optional<std::optional<std::string>> AnswerForFolderChooser();
    void RecordFolderChooser(FolderChooserRequest const& request, std::optional<std::string> const& chosen);

    // A help file handed to the desktop's viewer: the help macro, the address opened
    // (empty when nothing was started) and whether the viewer started.
    void RecordHelp(std::string const& macro, std::string const& address, bool started);

    // The robot's next step when it is a dialog step; ConsumeDialogStep takes it.
    RobotStep const* NextDialogStep() const;
    void ConsumeDialogStep();
    // A robot "wait" step: no further dialog step until the tick count reaches the time.
    void RobotWaitUntil(std::uint32_t tick) { m_idleUntil = tick; }
    bool RobotWaiting(std::uint32_t now) const { return m_idleUntil && static_cast<std::int32_t>(*m_idleUntil - now) > 0; }

    // Throws RobotFailure when steps are left at the end of the run.
    void CheckAllStepsUsed() const;

private:
    void WriteTranscriptLine(std::string const& line);
    RobotStep const* NextBoxStep(std::string_view boxKind, std::initializer_list<RobotAction> fitting);

    Console& m_console;
    bool m_headless;
    std::optional<Robot> m_robot;
    std::unique_ptr<AppendingFile> m_transcript;
    std::optional<std::uint32_t> m_idleUntil;
};

}
