#include "windows/WindowFunctions.h"

#include "interp/Conversions.h"
#include "interp/ErrorCodes.h"
#include "interp/FunctionEntry.h"
#include "interp/KeywordTable.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "interp/Text.h"
#include "platform/Ports.h"
#include "platform/WindowSystem.h"
#include "system/SharedTextBuffer.h"
#include "windows/WindowReference.h"

#include <algorithm>
#include <optional>
#include <string>
#include <variant>

namespace velmora {

namespace {

constexpr std::string_view PositionLetters = "LTWHS";
enum PositionLetter {
    LetterLeft = KeywordAt(PositionLetters, "L"),
    LetterTop = KeywordAt(PositionLetters, "T"),
    LetterWidth = KeywordAt(PositionLetters, "W"),
    LetterHeight = KeywordAt(PositionLetters, "H"),
    LetterState = KeywordAt(PositionLetters, "S"),
};

// The messages answered; every other one is not sent and answers 0.
enum WindowMessage : std::int32_t {
    MessageSetText = 12,
    MessageGetText = 13,
    MessageGetTextLength = 14,
    MessageClose = 16,
};

// What a message parameter stands for: a number, or a text handed by its address.
using MessageParameter = std::variant<std::int32_t, std::string>;

MessageParameter ReadParameter(std::string const& text, std::string_view numberStarts)
{
    if (numberStarts.find(text.front()) != std::string_view::npos)
        return TextToInteger(text);
    return text;
}

bool NamesSharedBuffer(MessageParameter const& parameter)
{
    auto const* number = std::get_if<std::int32_t>(&parameter);
    return number && *number == SharedTextBufferNumber;
}

// The text the text messages hand over: up to a NUL, as the length message counts it.
std::string MessageText(Runtime& runtime, WindowTarget const& target)
{
    return TextUpToNul(WindowText(runtime, target));
}

// A message to the window, kept within the memory the language hands over: the shared
// buffer's 256 bytes, or a text's own bytes. A number that names no memory gets nothing.
std::int64_t Deliver(Runtime& runtime, WindowTarget const& target, std::int32_t message, MessageParameter const& wParam, MessageParameter const& lParam)
{
    auto const* lText = std::get_if<std::string>(&lParam);
    bool buffer = NamesSharedBuffer(lParam);
    switch (message) {
    case MessageSetText:
        if (!lText && !buffer)
            return 0;
        SetWindowText(runtime, target, lText ? *lText : TextUpToNul(SharedTextOf(runtime)));
        return 1;
    case MessageGetText: {
        auto const* room = std::get_if<std::int32_t>(&wParam);
        if (!buffer || !room || *room <= 0)
            return 0;
        std::string text = MessageText(runtime, target);
        // The room counts the closing NUL as well: 5 leaves space for four bytes of text.
        auto copied = std::min({ text.size(), static_cast<std::size_t>(*room) - 1, SharedTextBufferSize - 1 });
        SharedTextOf(runtime) = text.substr(0, copied);
        return static_cast<std::int64_t>(copied);
    }
    case MessageGetTextLength:
        return static_cast<std::int64_t>(MessageText(runtime, target).size());
    case MessageClose:
        runtime.ports.windows->RequestClose(target.handle);
        return 0;
    default:
        return 0;
    }
}

void WindowInformationOf(Runtime& runtime, std::string_view letters)
{
    WindowTarget target = FindWindowByRef(runtime, NextFunctionArgument(runtime));
    runtime.FunctionResult = WindowInformation(runtime, letters, target);
}

}

void WindowExistsFunction(Runtime& runtime, FunctionEntry const&)
{
    WindowTarget target = FindWindowByRef(runtime, NextFunctionArgument(runtime));
    std::string child = NextFunctionArgument(runtime);
    // Windows inside a multiple-document frame do not exist on X11: a child finds nothing.
    if (target && child.empty())
        runtime.FunctionResult = HandleForm(target.handle);
}

void WindowAtPointFunction(Runtime& runtime, FunctionEntry const&)
{
    std::int32_t x = IntegerFunctionArgument(runtime);
    std::int32_t y = IntegerFunctionArgument(runtime);
    if (y == NotNumeric) {
        FailLine(runtime, ErrorInvalidValue);
        return;
    }
    runtime.FunctionResult = HandleForm(runtime.ports.windows->WindowAt(x, y));
}

void WindowPositionFunction(Runtime& runtime, FunctionEntry const&)
{
    WindowTarget target = FindWindowByRef(runtime, NextFunctionArgument(runtime));
    std::string letters = UpperCase(NextFunctionArgument(runtime));
    std::int32_t value = NotNumeric;
    std::optional<WindowFrame> frame = target && !letters.empty() ? runtime.ports.windows->Frame(target.handle) : std::nullopt;
    if (frame) {
        for (char letter : letters) {
            switch (KeywordPosition(PositionLetters, std::string_view(&letter, 1))) {
            case LetterLeft:
                value = frame->left;
                break;
            case LetterTop:
                value = frame->top;
                break;
            case LetterWidth:
                value = frame->width;
                break;
            case LetterHeight:
                value = frame->height;
                break;
            case LetterState:
                value = static_cast<std::int32_t>(runtime.ports.windows->ShowState(target.handle));
                break;
            default:
                FailLine(runtime, ErrorInvalidValue);
                AppendField(runtime, runtime.FunctionResult, IntegerToText(value));
                runtime.SuccessFlag = value > NotNumeric;
                return;
            }
            AppendField(runtime, runtime.FunctionResult, IntegerToText(value));
        }
    }
    runtime.SuccessFlag = value > NotNumeric;
}

void WindowTextFunction(Runtime& runtime, FunctionEntry const&)
{
    WindowInformationOf(runtime, "N");
}

void WindowClassFunction(Runtime& runtime, FunctionEntry const&)
{
    WindowInformationOf(runtime, "C");
}

void ActiveWindowFunction(Runtime& runtime, FunctionEntry const&)
{
    std::string letters = FunctionArgumentOrDefault(runtime, "N");
    WindowHandle active = runtime.ports.windows->ActiveWindow();
    runtime.FunctionResult = WindowInformation(runtime, letters, WindowTarget { active, std::nullopt });
}

void SendMessageFunction(Runtime& runtime, FunctionEntry const&)
{
    WindowTarget target = FindWindowByRef(runtime, NextFunctionArgument(runtime));
    std::int32_t message = IntegerFunctionArgument(runtime);
    std::string wText = NextFunctionArgument(runtime);
    std::string lText = NextFunctionArgument(runtime);
    if (!target || message <= 0 || wText.empty() || lText.empty())
        return;
    MessageParameter wParam = ReadParameter(wText, "$-0123456789");
    MessageParameter lParam = ReadParameter(lText, "0123456789");
    std::int64_t answer = Deliver(runtime, target, message, wParam, lParam);
    runtime.FunctionResult = NamesSharedBuffer(lParam) ? TextUpToNul(SharedTextOf(runtime)) : IntegerToText(answer);
}

}
