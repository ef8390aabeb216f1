#include "dialogs/DialogOperations.h"

#include "dialogs/Dialog.h"
#include "dialogs/DialogElements.h"
#include "dialogs/ProgramIcon.h"
#include "interp/Commands.h"
#include "interp/Conversions.h"
#include "interp/ErrorCodes.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "interp/Text.h"
#include "platform/FileSystem.h"
#include "platform/Ports.h"
#include "platform/UserInterface.h"

#include <algorithm>

namespace velmora {

namespace {

constexpr std::size_t ToolTipLimit = 64;

// The control a valid name gives, or nothing.
DialogControl const* NamedControl(Runtime& runtime, std::string_view name)
{
    if (!runtime.DlgForm || !IsValidIdentifier(name))
        return nullptr;
    return runtime.DlgForm->FindControl(name);
}

bool IsProgramFile(std::string_view path)
{
    return path.size() >= 4 && EqualIgnoringCase(path.substr(path.size() - 4), ".EXE");
}

// The first icon of a Windows program, as icon-file bytes; empty when it has none.
std::string ProgramIconBytes(Runtime& runtime, std::string const& path)
{
    auto content = runtime.ports.fileSystem.ReadWholeFile(path);
    return content ? FirstProgramIcon(*content) : std::string {};
}

enum SubCommand {
    SubTitle = 1,
    SubSet = 6,
    SubFocus = 9,
    SubClear = 14,
    SubClearSelection = 19,
    SubClose = 27,
    SubCursor = 32,
    SubHide = 38,
    SubEnable = 41,
    SubDisable = 47,
    SubShow = 54,
    SubCreate = 58,
    SubPopup = 64,
};

constexpr std::string_view SubCommandTable = "TITLESETFOCUSCLEARCLEARSELCLOSECURSORHIDENABLEDISABLESHOWCREATEPOPUP";

}

std::string TrayToolTip(std::string text)
{
    if (text.size() > ToolTipLimit)
        text.resize(ToolTipLimit);
    return text;
}

int CheckState(std::int32_t value)
{
    return value == 1 || value == 2 ? value : 0;
}

int ProgressPosition(std::int32_t value)
{
    return std::clamp<std::int32_t>(value, 0, 100);
}

int IndexIgnoringCase(std::vector<std::string> const& items, std::string_view text)
{
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (EqualIgnoringCase(items[index], text))
            return static_cast<int>(index);
    }
    return -1;
}

bool LoadPicture(Runtime& runtime, DialogControl const& control, std::string const& file)
{
    DialogWindow& window = runtime.DlgForm->Window();
    std::string path = ResolveFileName(runtime, file);
    bool loaded = false;
    if (IsProgramFile(path)) {
        std::string icon = ProgramIconBytes(runtime, path);
        loaded = !icon.empty() && window.LoadPictureData(control.id, icon);
    } else {
        loaded = window.LoadPicture(control.id, path);
    }
    window.SetVisible(control.id, loaded);
    return loaded;
}

bool LoadTrayIcon(Runtime& runtime, DialogControl const& control, std::string const& file)
{
    DialogWindow& window = runtime.DlgForm->Window();
    if (file.empty())
        return window.SetTrayIcon(control.id, {});
    std::string path = ResolveFileName(runtime, file);
    if (!IsProgramFile(path))
        return window.SetTrayIcon(control.id, path);
    std::string icon = ProgramIconBytes(runtime, path);
    return !icon.empty() && window.SetTrayIconData(control.id, icon);
}

bool SetControlValue(Runtime& runtime, std::string_view name, std::string const& value)
{
    DialogControl const* control = NamedControl(runtime, name);
    if (!control)
        return false;
    DialogWindow& window = runtime.DlgForm->Window();
    ControlId id = control->id;
    switch (control->kind) {
    case ControlKind::Text:
    case ControlKind::Status:
    case ControlKind::Edit:
    case ControlKind::Combo:
    case ControlKind::Button:
        window.SetText(id, value);
        break;
    case ControlKind::Check:
        window.SetValue(id, CheckState(TextToInteger(value.empty() ? std::string_view("0") : std::string_view(value))));
        break;
    case ControlKind::List:
        // The selected item is replaced; without a selection the value is added.
        if (int selected = window.SelectedIndex(id); selected >= 0)
            window.ReplaceItem(id, selected, value);
        else
            window.InsertItem(id, -1, value);
        break;
    case ControlKind::Radio:
        window.SetSelectedIndex(id, IndexIgnoringCase(window.Items(id), value));
        break;
    case ControlKind::Progress:
        window.SetValue(id, ProgressPosition(TextToInteger(value)));
        break;
    case ControlKind::Bitmap:
        runtime.SuccessFlag = LoadPicture(runtime, *control, value);
        break;
    case ControlKind::TaskIcon:
        window.SetText(id, TrayToolTip(value));
        break;
    }
    return true;
}

void ClearControl(Runtime& runtime, std::string_view name, bool selectionOnly)
{
    DialogControl const* control = NamedControl(runtime, name);
    if (!control || control->kind == ControlKind::TaskIcon || control->kind == ControlKind::Button) {
        runtime.ErrorCode = ErrorInvalidControl;
        return;
    }
    DialogWindow& window = runtime.DlgForm->Window();
    ControlId id = control->id;
    switch (control->kind) {
    case ControlKind::Text:
    case ControlKind::Status:
    case ControlKind::Edit:
    case ControlKind::Combo:
        window.SetText(id, {});
        break;
    case ControlKind::Check:
    case ControlKind::Progress:
        window.SetValue(id, 0);
        break;
    case ControlKind::List:
        if (!selectionOnly)
            window.SetItems(id, {});
        else if (int selected = window.SelectedIndex(id); selected >= 0)
            window.DeleteItem(id, selected);
        break;
    case ControlKind::Radio:
        window.SetSelectedIndex(id, -1);
        break;
    case ControlKind::Bitmap:
        window.SetVisible(id, false);
        break;
    case ControlKind::TaskIcon:
    case ControlKind::Button:
        break;
    }
}

void ControlCommand(Runtime& runtime, std::string_view name, ControlCommandKind command)
{
    if (!IsValidIdentifier(name))
        return;
    DialogControl const* control = NamedControl(runtime, name);
    if (!control) {
        runtime.ErrorCode = ErrorInvalidControl;
        return;
    }
    DialogWindow& window = runtime.DlgForm->Window();
    ControlId id = control->id;
    bool trayIcon = control->kind == ControlKind::TaskIcon;
    switch (command) {
    case ControlCommandKind::Focus:
        // Texts and pictures take no focus; a tray icon's focus goes to a window of its own.
        if (trayIcon || control->kind == ControlKind::Text || control->kind == ControlKind::Bitmap)
            return;
        if (!window.Focus(id))
            throw DialogUnavailable {};
        break;
    case ControlCommandKind::Enable:
    case ControlCommandKind::Disable:
        if (trayIcon)
            window.SetTrayActive(id, command == ControlCommandKind::Enable);
        else
            window.SetEnabled(id, command == ControlCommandKind::Enable);
        break;
    case ControlCommandKind::Show:
    case ControlCommandKind::Hide:
        // A tray icon's own window is invisible anyway; the icon itself stays.
        if (!trayIcon)
            window.SetVisible(id, command == ControlCommandKind::Show);
        break;
    }
}

std::string ControlText(Runtime& runtime, std::string_view name)
{
    DialogControl const* control = NamedControl(runtime, name);
    if (control) {
        DialogWindow& window = runtime.DlgForm->Window();
        ControlId id = control->id;
        switch (control->kind) {
        case ControlKind::Edit:
        case ControlKind::Combo:
            return window.Text(id);
        case ControlKind::Check:
            return window.Value(id) == 1 ? "1" : "";
        case ControlKind::List:
        case ControlKind::Radio: {
            int selected = window.SelectedIndex(id);
            std::vector<std::string> items = window.Items(id);
            return selected >= 0 && selected < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(selected)] : std::string {};
        }
        default:
            break;
        }
    }
    runtime.ErrorCode = ErrorInvalidControl;
    return {};
}

void DialogCommand(Runtime& runtime, CommandEntry const&)
{
    std::string word = RequiredArgument(runtime);
    int position = LookupSubKeyword(runtime, word, SubCommandTable);
    if (position != SubCreate && !runtime.DialogActive) {
        runtime.ErrorCode = ErrorNoDialog;
        return;
    }
    auto requiredName = [&runtime] { return RequiredArgument(runtime); };
    switch (position) {
    case SubCreate:
        DialogCreate(runtime);
        break;
    case SubTitle:
        runtime.DlgForm->Window().SetTitle(requiredName());
        break;
    case SubSet: {
        std::string name = requiredName();
        std::string value = NextArgument(runtime);
        if (!SetControlValue(runtime, name, value))
            runtime.ErrorCode = ErrorInvalidControl;
        break;
    }
    case SubClear:
    case SubClearSelection:
        ClearControl(runtime, requiredName(), position == SubClearSelection);
        break;
    case SubFocus:
        ControlCommand(runtime, requiredName(), ControlCommandKind::Focus);
        break;
    case SubEnable:
        ControlCommand(runtime, requiredName(), ControlCommandKind::Enable);
        break;
    case SubDisable:
        ControlCommand(runtime, requiredName(), ControlCommandKind::Disable);
        break;
    case SubShow:
        ControlCommand(runtime, requiredName(), ControlCommandKind::Show);
        break;
    case SubHide:
        ControlCommand(runtime, requiredName(), ControlCommandKind::Hide);
        break;
    case SubClose:
        runtime.DlgForm->CloseRequested();
        break;
    case SubCursor: {
        bool busy = EqualIgnoringCase(NextArgument(runtime), "WAIT");
        if (busy != runtime.BusyCursor) {
            runtime.ports.userInterface.SetBusyCursor(busy);
            runtime.BusyCursor = busy;
        }
        break;
    }
    case SubPopup:
        if (runtime.DlgForm->popupMenu)
            runtime.DlgForm->Window().ShowPopupMenu(*runtime.DlgForm->popupMenu);
        break;
    default:
        if (runtime.ErrorCode == ErrorNone)
            runtime.ErrorCode = ErrorUnknownSubCommand;
        break;
    }
}

}
