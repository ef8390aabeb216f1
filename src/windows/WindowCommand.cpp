#include "windows/WindowCommand.h"

#include "interp/Commands.h"
#include "interp/Conversions.h"
#include "interp/ErrorCodes.h"
#include "interp/KeywordTable.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "interp/WaitLoop.h"
#include "platform/Clock.h"
#include "platform/Ports.h"
#include "platform/WindowSystem.h"
#include "windows/Keystrokes.h"
#include "windows/WindowReference.h"

#include <string>

namespace velmora {

namespace {

// How long CLOSE waits for the window to go.
constexpr std::uint64_t CloseMilliseconds = 2000;
// A click: the pointer rests, then the button is held a moment.
constexpr std::int32_t PointerRest = 80;
constexpr std::int32_t ButtonHold = 40;

struct WindowContext {
    Runtime& runtime;
    std::string reference;
};

using WindowSubCommand = SubCommandRow<void (*)(WindowContext& context, int argument)>;

WindowTarget Target(WindowContext& context)
{
    return FindWindowByRef(context.runtime, context.reference);
}

// The sub-commands whose flag tells whether the window was found.
void ChangeSubCommand(WindowContext& context, int change)
{
    WindowTarget target = Target(context);
    context.runtime.SuccessFlag = static_cast<bool>(target);
    if (!target)
        return;
    if (static_cast<WindowChange>(change) == WindowChange::Activate)
        ActivateWindow(context.runtime, target);
    else
        context.runtime.ports.windows->Change(target.handle, static_cast<WindowChange>(change));
}

// Top before left; an empty number is 0; a size of 0 or less keeps the size, a negative
// place keeps the place.
void PositionSubCommand(WindowContext& context, int)
{
    Runtime& runtime = context.runtime;
    FourIntegers numbers = ReadFourIntegers(runtime);
    if (runtime.ErrorCode != ErrorNone)
        return;
    WindowTarget target = Target(context);
    std::optional<WindowFrame> frame = target ? runtime.ports.windows->Frame(target.handle) : std::nullopt;
    runtime.SuccessFlag = frame.has_value();
    if (!frame)
        return;
    auto [top, left, width, height] = numbers.values;
    WindowFrame moved {
        left >= 0 ? left : frame->left,
        top >= 0 ? top : frame->top,
        width > 0 ? width : frame->width,
        height > 0 ? height : frame->height,
    };
    runtime.ports.windows->MoveFrame(target.handle, moved);
}

void CloseSubCommand(WindowContext& context, int)
{
    Runtime& runtime = context.runtime;
    WindowTarget target = Target(context);
    runtime.SuccessFlag = static_cast<bool>(target);
    if (!target || !runtime.ports.windows->RequestClose(target.handle))
        return;
    LazyPort<WindowSystem>& windows = runtime.ports.windows;
    if (windows->Exists(target.handle))
        WaitUntil(runtime, [&] { return !windows->Exists(target.handle); }, WaitLimit { runtime.ports.clock.TickCount(), CloseMilliseconds });
}

void SendSubCommand(WindowContext& context, int)
{
    Runtime& runtime = context.runtime;
    std::string text = RequiredArgument(runtime);
    if (runtime.ErrorCode != ErrorNone)
        return;
    runtime.SuccessFlag = SendKeystrokes(runtime, Target(context), text);
}

// Leaves the flag alone: a script cannot tell whether the window was there.
void SetTextSubCommand(WindowContext& context, int)
{
    std::string text = NextArgument(context.runtime);
    if (WindowTarget target = Target(context))
        SetWindowText(context.runtime, target, text);
}

// x and y from the window's outer top-left corner; the flag is left alone.
void ClickSubCommand(WindowContext& context, int right)
{
    Runtime& runtime = context.runtime;
    std::string x = RequiredArgument(runtime);
    std::string y = RequiredArgument(runtime);
    if (runtime.ErrorCode != ErrorNone)
        return;
    WindowTarget target = Target(context);
    if (!ActivateWindow(runtime, target))
        return;
    std::optional<WindowFrame> frame = runtime.ports.windows->Frame(target.handle);
    if (!frame)
        return;
    LazyPort<WindowSystem>& windows = runtime.ports.windows;
    windows->MoveMouse(frame->left + TextToInteger(x), frame->top + TextToInteger(y));
    PacedWait(runtime, PointerRest);
    windows->PressMouseButton(right != 0, true);
    PacedWait(runtime, ButtonHold);
    windows->PressMouseButton(right != 0, false);
    SettleInput(runtime);
}

constexpr std::string_view SubCommandWords = "ACTIVATEMAXIMIZEICONIZENORMALPOSITIONTOPCLOSENDHIDESETTEXTRCLICK";
constexpr auto SubCommands = PlacedRows<WindowSubCommand>(SubCommandWords, {
    { "ACTIVATE", ChangeSubCommand, static_cast<int>(WindowChange::Activate) },
    { "MAXIMIZE", ChangeSubCommand, static_cast<int>(WindowChange::Maximise) },
    { "ICONIZE", ChangeSubCommand, static_cast<int>(WindowChange::Minimise) },
    { "NORMAL", ChangeSubCommand, static_cast<int>(WindowChange::Restore) },
    { "POSITION", PositionSubCommand },
    { "ONTOP", ChangeSubCommand, static_cast<int>(WindowChange::KeepOnTop) },
    { "CLOSE", CloseSubCommand },
    { "SEND", SendSubCommand },
    { "HIDE", ChangeSubCommand, static_cast<int>(WindowChange::Hide) },
    { "SETTEXT", SetTextSubCommand },
    { "RCLICK", ClickSubCommand, 1 },
    { "CLICK", ClickSubCommand, 0 },
});
constexpr KeywordTableOf<WindowSubCommand> SubCommandTable { SubCommandWords, SubCommands };

}

void WindowCommand(Runtime& runtime, CommandEntry const&)
{
    std::string word = RequiredArgument(runtime);
    WindowContext context { runtime, RequiredArgument(runtime) };
    if (runtime.ErrorCode != ErrorNone)
        return;
    WindowSubCommand const* subCommand = SubCommandTable.Find(word);
    if (!subCommand) {
        FailLine(runtime, ErrorUnknownSubCommand);
        return;
    }
    subCommand->handler(context, subCommand->argument);
}

TableWords WindowSubCommandWords()
{
    return SubCommandTable.Words();
}

}
