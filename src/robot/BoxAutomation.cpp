#include "robot/BoxAutomation.h"

#include "robot/Json.h"
#include "platform/AppendingFile.h"
#include "platform/Console.h"
#include "platform/TextEncoding.h"
#include "platform/FileSystem.h"
#include "platform/UserInterface.h"

#include <algorithm>

namespace velmora {

namespace {

// Characters, not bytes, of a UTF-8 text: the bytes that do not continue a character.
std::size_t Utf8CharacterCount(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

}

BoxAutomation::BoxAutomation(Console& console, bool headless, std::optional<Robot> robot)
    : m_console(console)
    , m_headless(headless)
    , m_robot(std::move(robot))
{
}

BoxAutomation::~BoxAutomation() = default;

bool BoxAutomation::OpenTranscript(FileSystem& fileSystem, std::string const& path)
{
    m_transcript = fileSystem.OpenForAppending(path);
    return m_transcript != nullptr;
}

// The robot's next step when it is meant for this box; a box step meant for another kind
// of box cannot be carried out, and a dialog step leaves the box its default answer.
RobotStep const* BoxAutomation::NextBoxStep(std::string_view boxKind, std::initializer_list<RobotAction> fitting)
{
    if (!m_robot)
        return nullptr;
    RobotStep const* step = m_robot->NextStep();
    if (!step || !IsBoxStep(step->action))
        return nullptr;
    if (std::find(fitting.begin(), fitting.end(), step->action) == fitting.end())
        throw RobotFailure { DescribeStep(*step) + " cannot be carried out: the next box is " + std::string(boxKind) };
    m_robot->ConsumeStep();
    return step;
}

std::optional<int> BoxAutomation::AnswerForMessageBox(MessageBoxRequest const& request)
{
    if (RobotStep const* step = NextBoxStep("a message box", { RobotAction::Answer })) {
        if (std::find(request.buttons.begin(), request.buttons.end(), step->answer) == request.buttons.end())
            throw RobotFailure { DescribeStep(*step) + " cannot be carried out: the message box has no button with that answer" };
        return step->answer;
    }
    if (m_headless || m_robot)
        return request.defaultAnswer;
    return std::nullopt;
}

std::optional<InputBoxAnswer> BoxAutomation::AnswerForInputBox(InputBoxRequest const&)
{
    if (RobotStep const* step = NextBoxStep("an input box", { RobotAction::Input, RobotAction::InputCancel })) {
        if (step->action == RobotAction::InputCancel)
            return InputBoxAnswer { false, std::nullopt };
        return InputBoxAnswer { true, step->text };
    }
    // Unattended, the box is accepted with the text it shows.
    if (m_headless || m_robot)
        return InputBoxAnswer { true, std::nullopt };
    return std::nullopt;
}

void BoxAutomation::RecordInputBox(InputBoxRequest const& request, bool accepted, std::string const& result)
{
    std::string caption = JsonByteString(request.caption);
    std::string prompt = JsonByteString(request.prompt);
    std::string shownResult = JsonByteString(result);
    if (m_headless) {
        // The transcript keeps a typed password for the tester; standard error shows stars.
        std::string echoed = request.password ? JsonReadableString(std::string(Utf8CharacterCount(BytesToUtf8(result)), '*')) : JsonReadableString(result);
        m_console.WriteError("velmora: input box " + JsonReadableString(request.caption) + ": " + JsonReadableString(request.prompt) + " -> "
            + (accepted ? echoed : std::string("cancelled")));
    }
    WriteTranscriptLine("{\"box\":\"input\",\"caption\":" + caption + ",\"prompt\":" + prompt + ",\"value\":" + JsonByteString(request.value)
        + ",\"password\":" + (request.password ? "true" : "false") + ",\"accepted\":" + (accepted ? "true" : "false") + ",\"result\":" + shownResult + "}");
}

void BoxAutomation::RecordMessageBox(MessageBoxRequest const& request, std::int32_t style, int answer)
{
    std::string caption = JsonByteString(request.caption);
    std::string text = JsonByteString(request.text);
    if (m_headless)
        m_console.WriteError("velmora: message box " + JsonReadableString(request.caption) + ": " + JsonReadableString(request.text) + " -> " + std::to_string(answer));
    WriteTranscriptLine("{\"box\":\"message\",\"caption\":" + caption + ",\"text\":" + text + ",\"style\":" + std::to_string(style)
        + ",\"answer\":" + std::to_string(answer) + "}");
}

void BoxAutomation::RecordHelp(std::string const& macro, std::string const& address, bool started)
{
    if (m_headless)
        m_console.WriteError("velmora: help " + JsonReadableString(macro) + " -> " + (started ? JsonReadableString(address) : std::string("not opened")));
    WriteTranscriptLine("{\"help\":" + JsonByteString(macro) + ",\"address\":" + JsonByteString(address) + ",\"started\":" + (started ? "true" : "false") + "}");
}

std::optional<std::optional<std::string>> BoxAutomation::AnswerForFileChooser()
{
    if (RobotStep const* step = NextBoxStep("a file chooser", { RobotAction::File, RobotAction::FileCancel }))
        return step->action == RobotAction::File ? std::optional<std::string>(step->text) : std::nullopt;
    // Unattended, choosers are cancelled.
    if (m_headless || m_robot)
        return std::optional<std::string> {};
    return std::nullopt;
}

std::optional<std::optional<std::string>> BoxAutomation::AnswerForFolderChooser()
{
    if (RobotStep const* step = NextBoxStep("a folder chooser", { RobotAction::Folder, RobotAction::FolderCancel }))
        return step->action == RobotAction::Folder ? std::optional<std::string>(step->text) : std::nullopt;
    if (m_headless || m_robot)
        return std::optional<std::string> {};
    return std::nullopt;
}

void BoxAutomation::RecordFileChooser(FileChooserRequest const& request, std::optional<std::string> const& chosen)
{
    std::string result = JsonByteString(chosen.value_or(std::string {}));
    if (m_headless)
        m_console.WriteError("velmora: file chooser " + JsonReadableString(request.title) + " -> " + (chosen ? JsonReadableString(*chosen) : std::string("cancelled")));
    WriteTranscriptLine("{\"box\":\"file\",\"title\":" + JsonByteString(request.title) + ",\"filter\":" + JsonByteString(request.filter)
        + ",\"file\":" + JsonByteString(request.file) + ",\"accepted\":" + (chosen ? "true" : "false") + ",\"result\":" + result + "}");
}

void BoxAutomation::RecordFolderChooser(FolderChooserRequest const& request, std::optional<std::string> const& chosen)
{
    std::string result = JsonByteString(chosen.value_or(std::string {}));
    if (m_headless)
        m_console.WriteError("velmora: folder chooser " + JsonReadableString(request.title) + " -> " + (chosen ? JsonReadableString(*chosen) : std::string("cancelled")));
    WriteTranscriptLine("{\"box\":\"folder\",\"title\":" + JsonByteString(request.title) + ",\"root\":" + JsonByteString(request.root)
        + ",\"accepted\":" + (chosen ? "true" : "false") + ",\"result\":" + result + "}");
}

RobotStep const* BoxAutomation::NextDialogStep() const
{
    if (!m_robot)
        return nullptr;
    RobotStep const* step = m_robot->NextStep();
    return step && !IsBoxStep(step->action) ? step : nullptr;
}

void BoxAutomation::ConsumeDialogStep()
{
    if (m_robot)
        m_robot->ConsumeStep();
}

void BoxAutomation::CheckAllStepsUsed() const
{
    if (m_robot) {
        if (RobotStep const* step = m_robot->NextStep())
            throw RobotFailure { DescribeStep(*step) + " was not used: the script ended first" };
    }
}

void BoxAutomation::WriteTranscriptLine(std::string const& line)
{
    if (!m_transcript)
        return;
    m_transcript->Append(line + '\n');
}

}
