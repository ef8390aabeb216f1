#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace velmora {

enum class RobotAction { Answer, Input, InputCancel };

// One action of the scripted user.
struct RobotStep {
    int lineNumber { 0 };
    std::string source;  // the step as written, for messages
    RobotAction action { RobotAction::Answer };
    int answer { 0 };
    std::string text;  // UTF-8, as typed
};

// Ends the run with exit code 3: a step could not be carried out, or steps were left.
struct RobotFailure {
    std::string message;
};

class Robot {
public:
    // Parses a plan: one step a line, blank lines and "#" comment lines ignored.
    // Gives the error text for the first bad line instead.
    static std::variant<Robot, std::string> Parse(std::string_view plan);

    RobotStep const* NextStep() const { return m_next < m_steps.size() ? &m_steps[m_next] : nullptr; }
    void ConsumeStep() { ++m_next; }

private:
    std::vector<RobotStep> m_steps;
    std::size_t m_next { 0 };
};

// "robot step 3 (answer 6)"
std::string DescribeStep(RobotStep const& step);

}
