#include "host/FallbackUserInterface.h"

#include "platform/Console.h"
#include "platform/FileSystem.h"
#include "platform/PortUnavailable.h"
#include "platform/TextEncoding.h"

#include <algorithm>
#include <cctype>

namespace velmora {

namespace {

constexpr int AnswerCancel = 2;
constexpr char Escape = '\x1b';

struct ButtonLabel {
    int answer;
    std::string_view label;
};

// The words of the buttons a message box can have, by answer number.
constexpr ButtonLabel ButtonLabels[] = {
    { 1, "OK" },
    { 2, "Cancel" },
    { 3, "Abort" },
    { 4, "Retry" },
    { 5, "Ignore" },
    { 6, "Yes" },
    { 7, "No" },
    { 10, "Try Again" },
    { 11, "Continue" },
};

constexpr std::string_view NoDialogReason = "the dialog window cannot be shown: there is no display (DISPLAY, WAYLAND_DISPLAY) and no test mode (--headless)";
constexpr std::string_view NoPersonReason = "there is no display to show it (DISPLAY, WAYLAND_DISPLAY) and no terminal to ask on";

std::string_view LabelOf(int answer)
{
    for (auto const& button : ButtonLabels) {
        if (button.answer == answer)
            return button.label;
    }
    return "?";
}

// Script text as a person reads it: UTF-8, and the box's CR line breaks as line ends.
std::string Readable(std::string const& text)
{
    std::string out = BytesToUtf8(text);
    std::string lines;
    for (std::size_t index = 0; index < out.size(); ++index) {
        if (out[index] == '\r') {
            lines += '\n';
            if (index + 1 < out.size() && out[index + 1] == '\n')
                ++index;
        } else {
            lines += out[index];
        }
    }
    return lines;
}

std::string Heading(std::string const& caption, std::string const& text)
{
    std::string heading = Readable(caption);
    if (!text.empty())
        heading += (heading.empty() ? "" : ": ") + Readable(text);
    return heading;
}

bool SameWord(std::string_view typed, std::string_view label)
{
    return typed.size() == label.size()
        && std::equal(typed.begin(), typed.end(), label.begin(), [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
}

std::string Trimmed(std::string const& text)
{
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool MeansCancel(std::string const& line)
{
    return line.empty() || line.back() == Escape;
}

// The button a typed answer picks: its number in the list or its word.
std::optional<int> ChosenButton(std::string const& typed, std::vector<int> const& buttons)
{
    std::string answer = Trimmed(typed);
    if (answer.size() <= 2 && !answer.empty() && std::all_of(answer.begin(), answer.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        std::size_t number = std::stoul(answer);
        if (number >= 1 && number <= buttons.size())
            return buttons[number - 1];
        return std::nullopt;
    }
    for (int button : buttons) {
        if (SameWord(answer, LabelOf(button)))
            return button;
    }
    return std::nullopt;
}

}

FallbackUserInterface::FallbackUserInterface(Console& console, FileSystem& fileSystem)
    : m_console(console)
    , m_fileSystem(fileSystem)
{
}

int FallbackUserInterface::ShowMessageBox(MessageBoxRequest const& request)
{
    if (request.automaticAnswer)
        return *request.automaticAnswer;
    std::string heading = Heading(request.caption, request.text);
    if (request.buttons.size() <= 1) {
        m_console.WriteError(heading);
        return request.buttons.empty() ? 1 : request.buttons.front();
    }
    bool hasCancel = std::find(request.buttons.begin(), request.buttons.end(), AnswerCancel) != request.buttons.end();
    if (!m_console.CanAsk())
        throw PortUnavailable { "the message box \"" + heading + "\" asks a question and " + std::string(NoPersonReason) };

    std::string choices;
    for (std::size_t index = 0; index < request.buttons.size(); ++index)
        choices += "  " + std::to_string(index + 1) + ") " + std::string(LabelOf(request.buttons[index]));
    std::string question = heading + "\n" + choices + "\nChoose 1-" + std::to_string(request.buttons.size())
        + (hasCancel ? " (Enter or Escape: Cancel): " : ": ");
    for (;;) {
        std::optional<std::string> typed = m_console.AskLine(question, false);
        if (!typed || MeansCancel(*typed)) {
            if (hasCancel)
                return AnswerCancel;
            if (!typed)
                throw PortUnavailable { "the message box \"" + heading + "\" got no answer: the input ended" };
            continue;
        }
        if (std::optional<int> button = ChosenButton(*typed, request.buttons))
            return *button;
        question = "Choose 1-" + std::to_string(request.buttons.size()) + (hasCancel ? " (Enter or Escape: Cancel): " : ": ");
    }
}

std::optional<std::string> FallbackUserInterface::AskForText(std::string_view kind, std::string const& heading, std::string const& question, bool hidden)
{
    if (!m_console.CanAsk())
        throw PortUnavailable { "the " + std::string(kind) + " \"" + heading + "\" asks a question and " + std::string(NoPersonReason) };
    std::optional<std::string> typed = m_console.AskLine(heading + "\n" + question, hidden);
    if (!typed || MeansCancel(*typed))
        return std::nullopt;
    return typed;
}

std::optional<std::string> FallbackUserInterface::ShowInputBox(InputBoxRequest const& request)
{
    if (request.automaticAnswer) {
        if (!request.automaticAnswer->accept)
            return std::nullopt;
        return request.automaticAnswer->typedText.value_or(request.value);
    }
    // A password's preset text is not shown; any other is, as the box would show it.
    std::string question = !request.password && !request.value.empty() ? "(now: " + Readable(request.value) + ")\n" : std::string {};
    question += request.password ? "Password (Enter or Escape: Cancel): " : "Text (Enter or Escape: Cancel): ";
    return AskForText("input box", Heading(request.caption, request.prompt), question, request.password);
}

std::optional<std::string> FallbackUserInterface::AskForPath(std::string_view kind, std::string const& title, std::string const& question)
{
    std::optional<std::string> typed = AskForText(kind, Readable(title), question, false);
    if (!typed)
        return std::nullopt;
    // Absolute, as a chooser gives it.
    return m_fileSystem.AbsolutePath(Trimmed(*typed));
}

std::optional<std::string> FallbackUserInterface::ChooseFile(FileChooserRequest const& request)
{
    if (request.automaticAnswer)
        return *request.automaticAnswer;
    return AskForPath("file chooser", request.title, "File (Enter or Escape: Cancel): ");
}

std::optional<std::string> FallbackUserInterface::ChooseFolder(FolderChooserRequest const& request)
{
    if (request.automaticAnswer)
        return *request.automaticAnswer;
    return AskForPath("folder chooser", request.title, "Folder (Enter or Escape: Cancel): ");
}

std::unique_ptr<DialogWindow> FallbackUserInterface::CreateDialogWindow(DialogEventSink&)
{
    throw PortUnavailable { std::string(NoDialogReason) };
}

}
