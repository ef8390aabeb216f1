#include "robot/Robot.h"

#include "robot/Json.h"
#include "interp/Conversions.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace velmora {

namespace {

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// The JSON string literal at the front of text, decoded; text keeps what follows it.
std::optional<std::string> TakeJsonString(std::string_view& text)
{
    if (text.empty() || text.front() != '"')
        return std::nullopt;
    std::size_t end = 1;
    while (end < text.size() && text[end] != '"')
        end += text[end] == '\\' ? 2 : 1;
    if (end >= text.size())
        return std::nullopt;
    auto value = ParseJsonString(text.substr(0, end + 1));
    text = TrimBlanks(text.substr(end + 1));
    return value;
}

// The next blank-separated word of text; text keeps what follows it.
std::string_view TakeWord(std::string_view& text)
{
    std::size_t blank = text.find_first_of(" \t");
    std::string_view word = text.substr(0, blank);
    text = blank == std::string_view::npos ? std::string_view {} : TrimBlanks(text.substr(blank));
    return word;
}

std::optional<int> TakeNumber(std::string_view& text)
{
    std::string_view word = TakeWord(text);
    std::int32_t number = TextToInteger(word);
    if (word.empty() || number == NotNumeric)
        return std::nullopt;
    return number;
}

struct StepForm {
    std::string_view word;
    RobotAction action;
};

// The keys a key step can press, as the step names them.
constexpr std::string_view KeyNames[] = { "Enter", "Escape", "Tab", "Space", "Up", "Down", "Left", "Right" };

constexpr StepForm StepForms[] = {
    { "file", RobotAction::File },
    { "file-cancel", RobotAction::FileCancel },
    { "folder", RobotAction::Folder },
    { "folder-cancel", RobotAction::FolderCancel },
    { "click", RobotAction::Click },
    { "type", RobotAction::Type },
    { "choose", RobotAction::Choose },
    { "focus", RobotAction::Focus },
    { "key", RobotAction::Key },
    { "picture", RobotAction::Picture },
    { "menu", RobotAction::Menu },
    { "close", RobotAction::Close },
    { "drop", RobotAction::Drop },
    { "tray", RobotAction::Tray },
    { "snap", RobotAction::Snap },
    { "wait", RobotAction::Wait },
};

// The fields of the steps other than answer and input; an error text when they are wrong.
std::optional<std::string> ParseStepFields(RobotStep& step, std::string_view rest)
{
    auto needsName = [&]() -> bool {
        step.control = std::string(TakeWord(rest));
        return !step.control.empty();
    };
    auto needsText = [&]() -> bool {
        auto text = TakeJsonString(rest);
        if (!text)
            return false;
        step.text = std::move(*text);
        return true;
    };
    switch (step.action) {
    case RobotAction::File:
    case RobotAction::Folder:
    case RobotAction::Snap:
    case RobotAction::Menu:
        if (!needsText())
            return "needs a JSON string";
        break;
    case RobotAction::Click:
    case RobotAction::Focus:
    case RobotAction::Tray:
        if (!needsName())
            return "needs a control name";
        break;
    case RobotAction::Type:
    case RobotAction::Choose:
        if (!needsName() || !needsText())
            return "needs a control name and a JSON string";
        break;
    case RobotAction::Key: {
        step.text = std::string(TakeWord(rest));
        if (std::find(std::begin(KeyNames), std::end(KeyNames), step.text) == std::end(KeyNames))
            return "needs Enter, Escape, Tab, Space, Up, Down, Left or Right";
        break;
    }
    case RobotAction::Picture: {
        if (!needsName())
            return "needs a control name";
        auto x = TakeNumber(rest);
        auto y = TakeNumber(rest);
        if (!x || !y)
            return "needs a control name, X and Y";
        step.x = *x;
        step.y = *y;
        step.button = rest.empty() ? "LEFT" : std::string(TakeWord(rest));
        if (step.button != "LEFT" && step.button != "RIGHT" && step.button != "CENTER")
            return "takes LEFT, RIGHT or CENTER";
        break;
    }
    case RobotAction::Drop:
        while (!rest.empty()) {
            auto path = TakeJsonString(rest);
            if (!path)
                return "needs JSON strings";
            step.paths.push_back(std::move(*path));
        }
        if (step.paths.empty())
            return "needs at least one path";
        break;
    case RobotAction::Wait: {
        auto milliseconds = TakeNumber(rest);
        if (!milliseconds || *milliseconds < 0)
            return "needs a number of milliseconds";
        step.answer = *milliseconds;
        break;
    }
    default:
        break;
    }
    if (!rest.empty())
        return "has more than it takes";
    return std::nullopt;
}

}

bool IsBoxStep(RobotAction action)
{
    switch (action) {
    case RobotAction::Answer:
    case RobotAction::Input:
    case RobotAction::InputCancel:
    case RobotAction::File:
    case RobotAction::FileCancel:
    case RobotAction::Folder:
    case RobotAction::FolderCancel:
        return true;
    default:
        return false;
    }
}

std::variant<Robot, std::string> Robot::Parse(std::string_view plan)
{
    Robot robot;
    int lineNumber = 0;
    while (!plan.empty()) {
        std::size_t end = plan.find('\n');
        std::string_view line = TrimBlanks(plan.substr(0, end));
        plan = end == std::string_view::npos ? std::string_view {} : plan.substr(end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#')
            continue;

        RobotStep step;
        step.lineNumber = lineNumber;
        step.source = std::string(line);
        std::size_t blank = line.find_first_of(" \t");
        std::string_view word = line.substr(0, blank);
        std::string_view rest = blank == std::string_view::npos ? std::string_view {} : TrimBlanks(line.substr(blank));
        auto bad = [&](std::string_view why) {
            return "robot plan line " + std::to_string(lineNumber) + ": " + std::string(why) + ": " + std::string(line);
        };
        if (word == "answer") {
            std::int32_t number = TextToInteger(rest);
            if (rest.empty() || number == NotNumeric || number <= 0)
                return bad("answer needs a button number");
            step.action = RobotAction::Answer;
            step.answer = number;
        } else if (word == "input") {
            auto text = ParseJsonString(rest);
            if (!text)
                return bad("input needs a JSON string");
            step.action = RobotAction::Input;
            step.text = std::move(*text);
        } else if (word == "input-cancel") {
            if (!rest.empty())
                return bad("input-cancel takes nothing");
            step.action = RobotAction::InputCancel;
        } else {
            auto form = std::find_if(std::begin(StepForms), std::end(StepForms), [&](StepForm const& candidate) { return candidate.word == word; });
            if (form == std::end(StepForms))
                return bad("unknown step");
            step.action = form->action;
            if (auto problem = ParseStepFields(step, rest))
                return bad(std::string(word) + " " + *problem);
        }
        robot.m_steps.push_back(std::move(step));
    }
    return robot;
}

std::string DescribeStep(RobotStep const& step)
{
    return "robot step on line " + std::to_string(step.lineNumber) + " (" + step.source + ")";
}

}
