#include "host/Robot.h"

#include "host/Json.h"
#include "interp/Conversions.h"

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
            return bad("unknown step");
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
