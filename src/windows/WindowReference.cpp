#include "windows/WindowReference.h"

#include "dialogs/DialogState.h"
#include "interp/Conversions.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "interp/Text.h"
#include "interp/WaitLoop.h"
#include "platform/Clock.h"
#include "platform/Ports.h"
#include "platform/TextEncoding.h"
#include "platform/UserInterface.h"
#include "platform/WindowSystem.h"

#include <array>
#include <charconv>

namespace velmora {

namespace {

// How long a window manager may take to hand the focus to an activated window.
constexpr std::uint64_t ActivationMilliseconds = 1000;

// The class names of the dialog's own controls, by kind.
constexpr std::array<std::string_view, 11> ControlClassNames {
    "Button", "Edit", "Static", "CheckBox", "RadioGroup", "ListBox", "ComboBox", "ProgressBar", "StatusBar", "Image", "TrayIcon",
};

WindowTarget FindControl(Runtime& runtime, std::string_view name)
{
    DialogState& dialog = DialogStateOf(runtime);
    if (!dialog.active || !dialog.form)
        return {};
    DialogControl const* control = dialog.form->FindControl(name);
    if (!control)
        return {};
    return { dialog.form->Window().NativeWindow(control->id), control->id };
}

WindowHandle FindByHandle(Runtime& runtime, std::string_view digits)
{
    WindowHandle handle = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), handle);
    if (error != std::errc() || end != digits.data() + digits.size())
        return 0;
    return runtime.ports.windows->Exists(handle) ? handle : 0;
}

WindowHandle FindTopLevel(Runtime& runtime, std::string_view reference)
{
    bool byClass = reference.front() == ClassReferenceMark;
    std::string wanted = BytesToUtf8(byClass ? reference.substr(1) : reference);
    for (WindowSummary const& window : runtime.ports.windows->TopLevelWindows()) {
        bool matches = byClass
            ? EqualIgnoringCase(window.className, wanted) || EqualIgnoringCase(window.instanceName, wanted)
            : EqualIgnoringCase(window.title, wanted);
        if (matches)
            return window.handle;
    }
    return 0;
}

Dialog* OwnDialog(Runtime& runtime, WindowTarget const& target)
{
    DialogState& dialog = DialogStateOf(runtime);
    return target.control && dialog.active && dialog.form ? dialog.form.get() : nullptr;
}

}

WindowTarget FindWindowByRef(Runtime& runtime, std::string_view reference)
{
    if (reference.empty())
        return {};
    switch (reference.front()) {
    case ControlReferenceMark:
        return FindControl(runtime, reference.substr(1));
    case HandleReferenceMark:
        return { FindByHandle(runtime, reference.substr(1)), std::nullopt };
    default:
        return { FindTopLevel(runtime, reference), std::nullopt };
    }
}

std::string HandleForm(WindowHandle handle)
{
    return HandleReferenceMark + std::to_string(handle);
}

std::string WindowText(Runtime& runtime, WindowTarget const& target)
{
    if (Dialog* dialog = OwnDialog(runtime, target))
        return dialog->Window().Text(*target.control);
    return runtime.ports.windows->Title(target.handle);
}

std::string WindowClass(Runtime& runtime, WindowTarget const& target)
{
    if (Dialog* dialog = OwnDialog(runtime, target)) {
        DialogControl const* control = dialog->ControlById(*target.control);
        return control ? std::string(ControlClassNames[static_cast<std::size_t>(control->kind)]) : std::string();
    }
    std::string name = runtime.ports.windows->ClassName(target.handle);
    return name.substr(0, LongestWindowName);
}

void SetWindowText(Runtime& runtime, WindowTarget const& target, std::string const& text)
{
    if (Dialog* dialog = OwnDialog(runtime, target))
        dialog->Window().SetText(*target.control, text);
    else
        runtime.ports.windows->SetTitle(target.handle, BytesToUtf8(TextUpToNul(text)));
}

std::string WindowInformation(Runtime& runtime, std::string_view letters, WindowTarget const& target)
{
    std::string result;
    if (!target)
        return result;
    std::optional<std::string> previous;
    for (char letter : UpperCase(letters)) {
        std::optional<std::string> field;
        switch (letter) {
        case 'C':
            field = WindowClass(runtime, target);
            break;
        case 'I':
            field = HandleForm(target.handle);
            break;
        case 'N':
            field = WindowText(runtime, target);
            break;
        default:
            field = previous;
        }
        if (field)
            AppendField(runtime, result, *field);
        previous = field;
    }
    return result;
}

bool ActivateWindow(Runtime& runtime, WindowTarget const& target)
{
    LazyPort<WindowSystem>& windows = runtime.ports.windows;
    if (!target || !windows->Change(target.handle, WindowChange::Activate))
        return false;
    if (Dialog* dialog = OwnDialog(runtime, target))
        dialog->Window().Focus(*target.control);
    if (!windows->HoldsFocus(target.handle))
        WaitUntil(runtime, [&] { return windows->HoldsFocus(target.handle); }, WaitLimit { runtime.ports.clock.TickCount(), ActivationMilliseconds });
    return true;
}

void SettleInput(Runtime& runtime)
{
    runtime.ports.windows->Settle();
    runtime.ports.userInterface.SyncWithWindowSystem();
}

}
