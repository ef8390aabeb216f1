#include "dialogs/Dialog.h"

#include "dialogs/DialogState.h"
#include "dialogs/SavedPosition.h"
#include "interp/Runtime.h"
#include "interp/Text.h"
#include "platform/Ports.h"
#include "platform/UserInterface.h"

namespace velmora {

Dialog::Dialog(Runtime& runtime)
    : m_runtime(runtime)
{
}

Dialog::~Dialog() = default;

DialogWindow& Dialog::Window()
{
    m_runtime.ports.userInterface.ExpectEvents();
    return *m_window;
}

bool Dialog::Open()
{
    m_window = m_runtime.ports.userInterface.CreateDialogWindow(*this);
    return m_window != nullptr;
}

DialogControl const* Dialog::FindControl(std::string_view name) const
{
    for (DialogControl const& control : controls) {
        if (!control.name.empty() && EqualIgnoringCase(control.name, name))
            return &control;
    }
    return nullptr;
}

StyleRecord const* Dialog::FindStyle(std::string_view name) const
{
    std::string_view key = name.substr(0, 16);
    for (StyleRecord const& style : styles) {
        if (EqualIgnoringCase(style.name, key))
            return &style;
    }
    return nullptr;
}

DialogControl const* Dialog::ControlById(ControlId id) const
{
    for (DialogControl const& control : controls) {
        if (control.id == id)
            return &control;
    }
    return nullptr;
}

void Dialog::RecordEvent(std::string_view name, std::string_view suffix)
{
    // Only ASCII letters change case in event texts.
    std::string text = UpperCase(name);
    text += suffix;
    m_runtime.PendingEvent = std::move(text);
}

void Dialog::ControlEvent(ControlId id, ControlEventKind kind)
{
    DialogControl const* control = ControlById(id);
    if (!control)
        return;
    switch (kind) {
    case ControlEventKind::Button:
        RecordEvent(control->name, "BUTTON");
        break;
    case ControlEventKind::Click:
        RecordEvent(control->name, "CLICK");
        break;
    case ControlEventKind::Exit:
        RecordEvent(control->name, "EXIT");
        break;
    case ControlEventKind::TrayClick:
        RecordEvent(control->name, "ICON");
        break;
    }
}

void Dialog::PictureClicked(ControlId id, MouseButton button, int x, int y)
{
    ControlEvent(id, ControlEventKind::Click);
    static constexpr std::string_view ButtonNames[] = { "LEFT", "RIGHT", "CENTER" };
    DialogStateOf(m_runtime).lastClick.button = ButtonNames[static_cast<int>(button)];
    DialogStateOf(m_runtime).lastClick.x = x;
    DialogStateOf(m_runtime).lastClick.y = y;
}

void Dialog::MenuChosen(std::string const& caption)
{
    RecordEvent(caption, "MENU");
}

void Dialog::FilesDropped(std::vector<std::string> const& paths)
{
    if (!acceptDrops)
        return;
    // A new drop replaces one that was not read.
    pendingDrop = paths;
    m_runtime.PendingEvent = "DRAGDROP";
}

void Dialog::CloseRequested()
{
    m_runtime.PendingEvent = "CLOSE";
    // The window stays while the script runs; the script sees the event and decides.
    // Its conversation ends all the same.
    conversation = {};
    if (acceptDrops) {
        pendingDrop.reset();
        m_window->SetAcceptDrops(false);
        acceptDrops = false;
    }
}

bool IsValidIdentifier(std::string_view name)
{
    auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (name.empty() || !isLetter(name.front()))
        return false;
    for (char c : name) {
        if (!isLetter(c) && !(c >= '0' && c <= '9'))
            return false;
    }
    return true;
}

void CloseDialogAtEnd(Runtime& runtime)
{
    if (!DialogStateOf(runtime).form)
        return;
    if (DialogStateOf(runtime).active) {
        Dialog& dialog = *DialogStateOf(runtime).form;
        if (dialog.savePosition)
            StorePosition(runtime, dialog.Window());
        if (DialogStateOf(runtime).busyCursor) {
            runtime.ports.userInterface.SetBusyCursor(false);
            DialogStateOf(runtime).busyCursor = false;
        }
    }
    DialogStateOf(runtime).active = false;
    DialogStateOf(runtime).form.reset();
}

}
