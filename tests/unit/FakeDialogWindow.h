#pragma once

// A dialog window that only remembers what it was told, for testing the language's rules
// without a toolkit. Robot actions raise the events a person's action would.

#include "platform/DialogWindow.h"

#include <algorithm>
#include <map>
#include <set>

namespace velmora::testing {

struct FakeControl {
    ControlKind kind { ControlKind::Button };
    std::string name;
    Bounds bounds;
    std::string text;
    FontStyle font { "MS Sans Serif", 8, false, false };
    std::optional<std::pair<Colour, Colour>> colours;
    bool autoSize { false };
    bool wordWrap { false };
    TextAlignment alignment { TextAlignment::Left };
    bool transparent { false };
    bool password { false };
    bool defaultButton { false };
    bool dropDownList { false };
    std::set<ControlEventKind> events;
    bool visible { true };
    bool enabled { true };
    int value { 0 };
    std::vector<std::string> items;
    int selected { -1 };
    std::string picture;
    bool stretch { false };
    bool clickable { false };
    PictureCursor cursor { PictureCursor::Default };
    bool trayActive { false };
    std::string trayIcon;
};

class FakeDialogWindow final : public DialogWindow {
public:
    explicit FakeDialogWindow(DialogEventSink& sink)
        : m_sink(sink)
    {
    }

    int CaptionHeight() override { return 20; }
    std::uint64_t FormWindowId() override { return 0x5a00017; }
    void SetTitle(std::string const& text) override { title = text; }
    void SetGeometry(std::optional<int> newTop, std::optional<int> newLeft, int newWidth, int newHeight) override
    {
        centred = !newTop;
        top = newTop.value_or(-1);
        left = newLeft.value_or(-1);
        width = newWidth;
        height = newHeight;
    }
    void SetFrame(bool menu, bool minimise, bool onTop, bool small) override
    {
        systemMenu = menu;
        minimiseBox = minimise;
        stayOnTop = onTop;
        smallCaption = small;
    }
    void SetAcceptDrops(bool accept) override { acceptDrops = accept; }
    void Show() override { shown = true; }
    WindowState State() override { return state; }
    void SetState(WindowState newState) override { state = newState; }
    int Top() override { return top; }
    int Left() override { return left; }
    // A missing coordinate centres the window along that axis, marked -1 here.
    void Move(std::optional<int> newTop, std::optional<int> newLeft) override
    {
        top = newTop.value_or(-1);
        left = newLeft.value_or(-1);
    }

    ControlId AddControl(ControlKind kind, std::string const& name, Bounds const& bounds) override
    {
        FakeControl control;
        control.kind = kind;
        control.name = name;
        control.bounds = bounds;
        controls.push_back(std::move(control));
        return static_cast<ControlId>(controls.size() - 1);
    }
    void SetText(ControlId id, std::string const& text) override { At(id).text = text; }
    std::string Text(ControlId id) override { return At(id).text; }
    void SetFont(ControlId id, FontStyle const& font) override { At(id).font = font; }
    void SetColours(ControlId id, Colour const& background, Colour const& foreground) override { At(id).colours = { background, foreground }; }
    void SetTextLayout(ControlId id, bool autoSize, bool wordWrap, TextAlignment alignment, bool transparent) override
    {
        FakeControl& control = At(id);
        control.autoSize = autoSize;
        control.wordWrap = wordWrap;
        control.alignment = alignment;
        control.transparent = transparent;
    }
    void SetPassword(ControlId id) override { At(id).password = true; }
    void SetDefaultButton(ControlId id) override { At(id).defaultButton = true; }
    void SetDropDownList(ControlId id) override { At(id).dropDownList = true; }
    void EnableEvent(ControlId id, ControlEventKind kind) override { At(id).events.insert(kind); }
    void SetVisible(ControlId id, bool visible) override { At(id).visible = visible; }
    void SetEnabled(ControlId id, bool enabled) override { At(id).enabled = enabled; }
    bool Visible(ControlId id) override { return At(id).visible; }
    bool Enabled(ControlId id) override { return At(id).enabled; }
    bool Focus(ControlId id) override
    {
        FakeControl& control = At(id);
        if (!control.visible || !control.enabled)
            return false;
        if (focus && *focus != id && At(*focus).events.contains(ControlEventKind::Exit))
            m_sink.ControlEvent(*focus, ControlEventKind::Exit);
        focus = id;
        return true;
    }
    void SetValue(ControlId id, int value) override { At(id).value = value; }
    int Value(ControlId id) override { return At(id).value; }
    void SetItems(ControlId id, std::vector<std::string> const& items) override
    {
        At(id).items = items;
        At(id).selected = -1;
    }
    std::vector<std::string> Items(ControlId id) override { return At(id).items; }
    int ItemCount(ControlId id) override { return static_cast<int>(At(id).items.size()); }
    std::string Item(ControlId id, int index) override
    {
        auto const& items = At(id).items;
        return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(index)] : std::string();
    }
    void InsertItem(ControlId id, int index, std::string const& item) override
    {
        auto& items = At(id).items;
        items.insert(index < 0 ? items.end() : items.begin() + index, item);
    }
    void ReplaceItem(ControlId id, int index, std::string const& item) override { At(id).items.at(static_cast<std::size_t>(index)) = item; }
    void DeleteItem(ControlId id, int index) override
    {
        auto& control = At(id);
        control.items.erase(control.items.begin() + index);
        control.selected = -1;
    }
    int SelectedIndex(ControlId id) override { return At(id).selected; }
    void SetSelectedIndex(ControlId id, int index) override { At(id).selected = index; }
    bool LoadPicture(ControlId id, std::string const& path) override
    {
        if (!loadablePictures.contains(path))
            return false;
        At(id).picture = path;
        return true;
    }
    bool LoadPictureData(ControlId id, std::string const& bytes) override
    {
        At(id).picture = "data:" + std::to_string(bytes.size());
        return true;
    }
    void SetPictureLayout(ControlId id, bool autoSize, bool stretch, bool clickable, PictureCursor cursor) override
    {
        FakeControl& control = At(id);
        control.autoSize = autoSize;
        control.stretch = stretch;
        control.clickable = clickable;
        control.cursor = cursor;
    }
    bool SetTrayActive(ControlId id, bool active) override
    {
        At(id).trayActive = active && trayAvailable;
        return At(id).trayActive == active;
    }
    bool SetTrayIcon(ControlId id, std::string const& path) override
    {
        if (!path.empty() && !loadablePictures.contains(path))
            return false;
        At(id).trayIcon = path;
        return true;
    }
    bool SetTrayIconData(ControlId id, std::string const& bytes) override
    {
        At(id).trayIcon = "data:" + std::to_string(bytes.size());
        return true;
    }
    int AddPopupMenu(std::vector<std::string> const& captions) override
    {
        menus.push_back(captions);
        return static_cast<int>(menus.size());
    }
    void ShowPopupMenu(int menu) override { shownMenus.push_back(menu); }

    std::optional<std::string> Perform(UserAction const& action) override
    {
        performed.push_back(action.kind);
        if (action.control >= 0) {
            FakeControl& control = At(action.control);
            if (!control.visible)
                return "the control is hidden";
            if (!control.enabled)
                return "the control is disabled";
        }
        switch (action.kind) {
        case UserAction::Kind::Click: {
            FakeControl& control = At(action.control);
            if (control.kind == ControlKind::Button)
                m_sink.ControlEvent(action.control, ControlEventKind::Button);
            else if (control.kind == ControlKind::Check) {
                control.value = control.value == 1 ? 0 : 1;
                if (control.events.contains(ControlEventKind::Click))
                    m_sink.ControlEvent(action.control, ControlEventKind::Click);
            } else
                return "cannot be clicked";
            return std::nullopt;
        }
        case UserAction::Kind::Type:
            At(action.control).text = action.text;
            return std::nullopt;
        case UserAction::Kind::Choose: {
            FakeControl& control = At(action.control);
            auto found = std::find(control.items.begin(), control.items.end(), action.text);
            if (found == control.items.end())
                return "no item \"" + action.text + "\"";
            control.selected = static_cast<int>(found - control.items.begin());
            if (control.events.contains(ControlEventKind::Click))
                m_sink.ControlEvent(action.control, ControlEventKind::Click);
            return std::nullopt;
        }
        case UserAction::Kind::Focus:
            return Focus(action.control) ? std::nullopt : std::optional<std::string>("cannot take the focus");
        case UserAction::Kind::Picture:
            if (!At(action.control).clickable)
                return "the picture is not clickable";
            m_sink.PictureClicked(action.control, action.button, action.x, action.y);
            return std::nullopt;
        case UserAction::Kind::Menu:
            if (menus.empty() || std::find(menus.back().begin(), menus.back().end(), action.text) == menus.back().end())
                return "no menu entry \"" + action.text + "\"";
            m_sink.MenuChosen(action.text);
            return std::nullopt;
        case UserAction::Kind::Close:
            m_sink.CloseRequested();
            return std::nullopt;
        case UserAction::Kind::Drop:
            if (acceptDrops)
                m_sink.FilesDropped(action.paths);
            return std::nullopt;
        case UserAction::Kind::Tray:
            if (!At(action.control).trayActive)
                return "the tray icon is not shown";
            m_sink.ControlEvent(action.control, ControlEventKind::TrayClick);
            return std::nullopt;
        case UserAction::Kind::Key:
            return std::nullopt;
        }
        return std::nullopt;
    }
    std::uint64_t NativeWindow(ControlId control) override
    {
        // A made-up number per control, as a window system would give.
        return control >= 0 && control < static_cast<ControlId>(controls.size()) ? 0x400000u + static_cast<std::uint64_t>(control) : 0;
    }
    bool Snapshot(std::string const& path) override
    {
        snapshots.push_back(path);
        return true;
    }

    FakeControl& At(ControlId id) { return controls.at(static_cast<std::size_t>(id)); }
    FakeControl* Named(std::string const& name)
    {
        for (FakeControl& control : controls) {
            if (control.name == name)
                return &control;
        }
        return nullptr;
    }

    std::string title;
    bool centred { false };
    int top { 0 };
    int left { 0 };
    int width { 0 };
    int height { 0 };
    bool systemMenu { true };
    bool minimiseBox { true };
    bool stayOnTop { false };
    bool smallCaption { false };
    bool acceptDrops { false };
    bool shown { false };
    WindowState state { WindowState::Normal };
    std::vector<FakeControl> controls;
    std::optional<ControlId> focus;
    std::vector<std::vector<std::string>> menus;
    std::vector<int> shownMenus;
    std::vector<UserAction::Kind> performed;
    std::vector<std::string> snapshots;
    std::set<std::string> loadablePictures;
    bool trayAvailable { true };

private:
    DialogEventSink& m_sink;
};

}
