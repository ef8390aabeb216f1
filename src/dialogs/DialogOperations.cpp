#include "dialogs/DialogOperations.h"

#include "dialogs/ControlItems.h"
#include "dialogs/Dialog.h"
#include "dialogs/DialogElements.h"
#include "dialogs/DialogState.h"
#include "executables/ProgramIcon.h"
#include "interp/Commands.h"
#include "interp/Conversions.h"
#include "interp/ErrorCodes.h"
#include "interp/KeywordTable.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "interp/Text.h"
#include "interp/UnexpectedError.h"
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
    if (!DialogStateOf(runtime).form || !IsValidIdentifier(name))
        return nullptr;
    return DialogStateOf(runtime).form->FindControl(name);
}

// Error 23 for a control that cannot do what the line asks; when no control has the name,
// the diagnostic names it.
void FailForControl(Runtime& runtime, std::string_view name)
{
    if (NamedControl(runtime, name))
        FailLine(runtime, ErrorInvalidControl);
    else
        FailLine(runtime, ErrorInvalidControl, std::string(NoSuchControlDetail) + std::string(name));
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
    DialogWindow& window = DialogStateOf(runtime).form->Window();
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
    DialogWindow& window = DialogStateOf(runtime).form->Window();
    if (file.empty())
        return window.SetTrayIcon(control.id, {});
    std::string path = ResolveFileName(runtime, file);
    if (!IsProgramFile(path))
        return window.SetTrayIcon(control.id, path);
    std::string icon = ProgramIconBytes(runtime, path);
    return !icon.empty() && window.SetTrayIconData(control.id, icon);
}

bool AssignDialogControl(Runtime& runtime, std::string_view name, std::string_view value)
{
    return !DialogStateOf(runtime).active || SetControlValue(runtime, name, std::string(value));
}

bool SetControlValue(Runtime& runtime, std::string_view name, std::string const& value)
{
    DialogControl const* control = NamedControl(runtime, name);
    if (!control)
        return false;
    DialogWindow& window = DialogStateOf(runtime).form->Window();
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
            ControlItems(window, id, control->sorted).Add(value);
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
        FailForControl(runtime, name);
        return;
    }
    DialogWindow& window = DialogStateOf(runtime).form->Window();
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
        FailForControl(runtime, name);
        return;
    }
    DialogWindow& window = DialogStateOf(runtime).form->Window();
    ControlId id = control->id;
    bool trayIcon = control->kind == ControlKind::TaskIcon;
    switch (command) {
    case ControlCommandKind::Focus:
        // Texts and pictures take no focus; a tray icon's focus goes to a window of its own.
        if (trayIcon || control->kind == ControlKind::Text || control->kind == ControlKind::Bitmap)
            return;
        if (!window.Focus(id))
            throw UnexpectedError("the control cannot take the focus");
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
        DialogWindow& window = DialogStateOf(runtime).form->Window();
        ControlId id = control->id;
        switch (control->kind) {
        case ControlKind::Edit:
        case ControlKind::Combo:
            return window.Text(id);
        case ControlKind::Check:
            return window.Value(id) == 1 ? "1" : "";
        case ControlKind::List:
        case ControlKind::Radio:
            return window.Item(id, window.SelectedIndex(id));
        default:
            break;
        }
    }
    FailForControl(runtime, name);
    return {};
}

namespace {

void TitleSubCommand(Runtime& runtime, int)
{
    DialogStateOf(runtime).form->Window().SetTitle(RequiredArgument(runtime));
}

void SetSubCommand(Runtime& runtime, int)
{
    std::string name = RequiredArgument(runtime);
    std::string value = NextArgument(runtime);
    if (!SetControlValue(runtime, name, value))
        FailForControl(runtime, name);
}

void ClearSubCommand(Runtime& runtime, int selectionOnly)
{
    ClearControl(runtime, RequiredArgument(runtime), selectionOnly != 0);
}

void ControlSubCommand(Runtime& runtime, int command)
{
    ControlCommand(runtime, RequiredArgument(runtime), static_cast<ControlCommandKind>(command));
}

void CloseSubCommand(Runtime& runtime, int)
{
    DialogStateOf(runtime).form->CloseRequested();
}

void CursorSubCommand(Runtime& runtime, int)
{
    bool busy = EqualIgnoringCase(NextArgument(runtime), "WAIT");
    if (busy != DialogStateOf(runtime).busyCursor) {
        runtime.ports.userInterface.SetBusyCursor(busy);
        DialogStateOf(runtime).busyCursor = busy;
    }
}

void CreateSubCommand(Runtime& runtime, int)
{
    DialogCreate(runtime);
}

void PopupSubCommand(Runtime& runtime, int)
{
    if (DialogStateOf(runtime).form->popupMenu)
        DialogStateOf(runtime).form->Window().ShowPopupMenu(*DialogStateOf(runtime).form->popupMenu);
}

using SubCommandEntry = SubCommandRow<void (*)(Runtime& runtime, int argument)>;

constexpr std::string_view SubCommandWords = "TITLESETFOCUSCLEARCLEARSELCLOSECURSORHIDENABLEDISABLESHOWCREATEPOPUP";
constexpr auto SubCommandEntries = PlacedRows<SubCommandEntry>(SubCommandWords, {
    { "TITLE", TitleSubCommand },
    { "SET", SetSubCommand },
    { "FOCUS", ControlSubCommand, static_cast<int>(ControlCommandKind::Focus) },
    { "CLEAR", ClearSubCommand, 0 },
    { "CLEARSEL", ClearSubCommand, 1 },
    { "CLOSE", CloseSubCommand },
    { "CURSOR", CursorSubCommand },
    { "HIDE", ControlSubCommand, static_cast<int>(ControlCommandKind::Hide) },
    { "ENABLE", ControlSubCommand, static_cast<int>(ControlCommandKind::Enable) },
    { "DISABLE", ControlSubCommand, static_cast<int>(ControlCommandKind::Disable) },
    { "SHOW", ControlSubCommand, static_cast<int>(ControlCommandKind::Show) },
    { "CREATE", CreateSubCommand },
    { "POPUP", PopupSubCommand },
});
constexpr KeywordTableOf<SubCommandEntry> SubCommandTable { SubCommandWords, SubCommandEntries };

constexpr int CreatePosition = KeywordAt(SubCommandWords, "CREATE");

}

void DialogCommand(Runtime& runtime, CommandEntry const&)
{
    std::string word = RequiredArgument(runtime);
    SubCommandEntry const* entry = SubCommandTable.Find(UpperCase(word));
    if (!(entry && entry->position == CreatePosition) && !DialogStateOf(runtime).active) {
        FailLine(runtime, ErrorNoDialog);
        return;
    }
    if (!entry) {
        if (runtime.ErrorCode == ErrorNone)
            FailLine(runtime, ErrorUnknownSubCommand);
        return;
    }
    entry->handler(runtime, entry->argument);
}

TableWords DialogSubCommandWords()
{
    return SubCommandTable.Words();
}

}
