#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace velmora {

enum class RobotAction {
    // Box steps: they answer the next box of their kind.
    Answer, Input, InputCancel, File, FileCancel, Folder, FolderCancel,
    // Dialog steps: carried out while the script waits with no event pending.
    Click, Type, Choose, Focus, Key, Picture, Menu, Close, Drop, Tray, Snap, Wait,
};

bool IsBoxStep(RobotAction action);

// One action of the scripted user.
struct RobotStep {
    int lineNumber { 0 };
    std::string source;  // the step as written, for messages
    RobotAction action { RobotAction::Answer };
    int answer { 0 };  // button number; milliseconds for wait
    std::string control;  // the control's name for dialog steps
    std::string text;  // UTF-8: typed or chosen text, key, menu caption, a path
    std::vector<std::string> paths;  // dropped files
    int x { 0 };
    int y { 0 };
    std::string button;  // LEFT, RIGHT or CENTER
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
