#include "host/BoxAutomation.h"

#include "host/Json.h"
#include "platform/Console.h"
#include "platform/UserInterface.h"

#include <algorithm>

namespace velmora {

BoxAutomation::BoxAutomation(Console& console, bool headless, std::optional<Robot> robot)
    : m_console(console)
    , m_headless(headless)
    , m_robot(std::move(robot))
{
}

BoxAutomation::~BoxAutomation()
{
    if (m_transcript)
        std::fclose(m_transcript);
}

bool BoxAutomation::OpenTranscript(std::string const& path)
{
    m_transcript = std::fopen(path.c_str(), "ab");
    return m_transcript != nullptr;
}

std::optional<int> BoxAutomation::AnswerForMessageBox(MessageBoxRequest const& request)
{
    if (m_robot) {
        if (RobotStep const* step = m_robot->NextStep()) {
            if (step->action != RobotAction::Answer)
                throw RobotFailure { DescribeStep(*step) + " cannot be carried out: the next box is a message box" };
            if (std::find(request.buttons.begin(), request.buttons.end(), step->answer) == request.buttons.end())
                throw RobotFailure { DescribeStep(*step) + " cannot be carried out: the message box has no button with that answer" };
            int answer = step->answer;
            m_robot->ConsumeStep();
            return answer;
        }
    }
    if (m_headless || m_robot)
        return request.defaultAnswer;
    return std::nullopt;
}

void BoxAutomation::RecordMessageBox(MessageBoxRequest const& request, std::int32_t style, int answer)
{
    std::string caption = JsonByteString(request.caption);
    std::string text = JsonByteString(request.text);
    if (m_headless)
        m_console.WriteError("velmora: message box " + caption + ": " + text + " -> " + std::to_string(answer));
    WriteTranscriptLine("{\"box\":\"message\",\"caption\":" + caption + ",\"text\":" + text + ",\"style\":" + std::to_string(style)
        + ",\"answer\":" + std::to_string(answer) + "}");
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
    std::fwrite(line.data(), 1, line.size(), m_transcript);
    std::fputc('\n', m_transcript);
    std::fflush(m_transcript);
}

}
