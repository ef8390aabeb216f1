#include "boxes/MessageBox.h"

#include "robot/BoxAutomation.h"
#include "interp/Conversions.h"
#include "interp/ErrorCodes.h"
#include "interp/Runtime.h"
#include "platform/Ports.h"

namespace velmora {

namespace {

enum Answer { AnswerOk = 1, AnswerCancel = 2, AnswerAbort = 3, AnswerRetry = 4, AnswerIgnore = 5, AnswerYes = 6, AnswerNo = 7, AnswerTryAgain = 10, AnswerContinue = 11 };

struct ButtonSet {
    std::initializer_list<int> answers;
};

// Indexed by the style's low four bits; sets beyond the table show a lone OK button.
constexpr ButtonSet ButtonSets[] = {
    { { AnswerOk } },
    { { AnswerOk, AnswerCancel } },
    { { AnswerAbort, AnswerRetry, AnswerIgnore } },
    { { AnswerYes, AnswerNo, AnswerCancel } },
    { { AnswerYes, AnswerNo } },
    { { AnswerRetry, AnswerCancel } },
    { { AnswerCancel, AnswerTryAgain, AnswerContinue } },
};

}

MessageBoxRequest DecodeMessageBoxStyle(std::int32_t style)
{
    auto bits = static_cast<std::uint32_t>(style) & 0xFFFFu;
    MessageBoxRequest request;
    std::size_t set = bits & 0xFu;
    request.buttons = set < std::size(ButtonSets) ? std::vector<int>(ButtonSets[set].answers) : std::vector<int> { AnswerOk };

    std::size_t defaultIndex = (bits >> 8) & 0xFu;
    request.defaultAnswer = request.buttons[defaultIndex < request.buttons.size() ? defaultIndex : 0];

    switch (bits & 0xF0u) {
    case 16:
        request.icon = MessageBoxIcon::Stop;
        break;
    case 32:
        request.icon = MessageBoxIcon::Question;
        break;
    case 48:
        request.icon = MessageBoxIcon::Exclamation;
        break;
    case 64:
        request.icon = MessageBoxIcon::Information;
        break;
    default:
        request.icon = MessageBoxIcon::None;
    }

    switch (bits & 0x3000u) {
    case 0x1000:
        request.modality = MessageBoxModality::System;
        break;
    case 0x2000:
        request.modality = MessageBoxModality::Task;
        break;
    default:
        request.modality = MessageBoxModality::Application;
    }
    return request;
}

int ShowMessageBox(Runtime& runtime, std::string const& caption, std::string const& text, std::int32_t style)
{
    if (text.empty()) {
        runtime.ErrorCode = ErrorRequiredArgumentMissing;
        return 0;
    }
    MessageBoxRequest request = DecodeMessageBoxStyle(style);
    request.caption = caption;
    request.text = text;
    request.automaticAnswer = runtime.automation.AnswerForMessageBox(request);
    int answer = runtime.ports.userInterface.ShowMessageBox(request);
    runtime.automation.RecordMessageBox(request, style, answer);
    return answer;
}

std::string FormatReport(std::string_view pattern, std::initializer_list<std::int32_t> numbers)
{
    std::string out;
    auto number = numbers.begin();
    std::size_t position = 0;
    while (position < pattern.size()) {
        if (pattern.substr(position, 3) == "%3d" && number != numbers.end()) {
            std::string digits = IntegerToText(*number++);
            if (digits.size() < 3)
                out.append(3 - digits.size(), ' ');
            out += digits;
            position += 3;
        } else {
            out += pattern[position++];
        }
    }
    return out;
}

}
