#pragma once

// The script's dialog window as the toolkit sees it. The core keeps every rule of the
// language (elements, options, styles, what SET or CLEAR means for each kind, event texts);
// the adapter only makes widgets, sets what it is told and reports what the user did.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

enum class ControlKind { Button, Edit, Text, Check, Radio, List, Combo, Progress, Status, Bitmap, TaskIcon };

// Handle of a control in one window: its place in the order of creation, from 0.
using ControlId = int;

struct Colour {
    bool buttonFace { false };  // the desktop's colour of button faces; red/green/blue unused
    std::uint8_t red { 0 };
    std::uint8_t green { 0 };
    std::uint8_t blue { 0 };
    bool operator==(Colour const&) const = default;
};

struct FontStyle {
    std::string face;  // "MS Sans Serif" stands for the desktop's sans-serif face
    int points { 8 };
    bool bold { false };
    bool italic { false };
    bool operator==(FontStyle const&) const = default;
};

enum class TextAlignment { Left, Right, Centre };
enum class PictureCursor { Default, Hand, Cross };
enum class MouseButton { Left, Right, Middle };
enum class WindowState { Normal, Minimised, Maximised };
enum class ControlEventKind { Button, Click, Exit, TrayClick };

struct Bounds {
    int top { 0 };
    int left { 0 };
    int width { 0 };
    int height { 0 };
};

// What the user did on the window; the core turns it into the event text.
class DialogEventSink {
public:
    virtual ~DialogEventSink() = default;
    virtual void ControlEvent(ControlId control, ControlEventKind kind) = 0;
    // A mouse button went down on a clickable picture, at x, y inside it.
    virtual void PictureClicked(ControlId control, MouseButton button, int x, int y) = 0;
    virtual void MenuChosen(std::string const& caption) = 0;
    virtual void FilesDropped(std::vector<std::string> const& paths) = 0;
    // The user or DIALOG CLOSE asked the window to close; it stays open.
    virtual void CloseRequested() = 0;
};

// A step of the robot's scripted user on the window, done as a person would.
struct UserAction {
    enum class Kind { Click, Type, Choose, Focus, Key, Picture, Menu, Close, Drop, Tray } kind { Kind::Click };
    ControlId control { -1 };
    std::string text;  // UTF-8: typed text, chosen item, key name (Enter, Escape, Tab, Space, Up, Down, Left, Right), menu caption
    std::vector<std::string> paths;  // dropped files
    int x { 0 };
    int y { 0 };
    MouseButton button { MouseButton::Left };
};

class DialogWindow {
public:
    virtual ~DialogWindow() = default;

    // The window. Sizes are outer sizes in pixels, caption included.
    virtual int CaptionHeight() = 0;
    // The window system's id of the dialog window itself (an X11 window, a Windows
    // handle), as extension libraries are given it.
    virtual std::uint64_t FormWindowId() = 0;
    virtual void SetTitle(std::string const& title) = 0;
    virtual void SetGeometry(std::optional<int> top, std::optional<int> left, int width, int height) = 0;  // no top: centred
    virtual void SetFrame(bool systemMenu, bool minimiseBox, bool stayOnTop, bool smallCaption) = 0;
    virtual void SetAcceptDrops(bool accept) = 0;
    virtual void Show() = 0;  // shows and raises it
    virtual WindowState State() = 0;
    virtual void SetState(WindowState state) = 0;
    virtual int Top() = 0;
    virtual int Left() = 0;
    virtual void Move(std::optional<int> top, std::optional<int> left) = 0;

    // Controls, in the order the core creates them; the returned handle counts from 0.
    virtual ControlId AddControl(ControlKind kind, std::string const& name, Bounds const& bounds) = 0;
    virtual void SetText(ControlId control, std::string const& text) = 0;  // caption, text, tooltip
    virtual std::string Text(ControlId control) = 0;
    virtual void SetFont(ControlId control, FontStyle const& font) = 0;
    virtual void SetColours(ControlId control, Colour const& background, Colour const& foreground) = 0;
    virtual void SetTextLayout(ControlId control, bool autoSize, bool wordWrap, TextAlignment alignment, bool transparent) = 0;
    virtual void SetPassword(ControlId control) = 0;
    virtual void SetDefaultButton(ControlId control) = 0;
    virtual void SetDropDownList(ControlId control) = 0;
    virtual void EnableEvent(ControlId control, ControlEventKind kind) = 0;
    virtual void SetVisible(ControlId control, bool visible) = 0;
    virtual void SetEnabled(ControlId control, bool enabled) = 0;
    virtual bool Visible(ControlId control) = 0;
    virtual bool Enabled(ControlId control) = 0;
    // False when the control cannot take the focus (hidden or disabled).
    virtual bool Focus(ControlId control) = 0;

    // Check boxes (0 unchecked, 1 checked, 2 grayed) and progress bars (0 to 100).
    virtual void SetValue(ControlId control, int value) = 0;
    virtual int Value(ControlId control) = 0;

    // Items of radio groups, list boxes and combo boxes; -1 is no selection. The core
    // decides the order of a sorted box: the window keeps items where it is told.
    virtual void SetItems(ControlId control, std::vector<std::string> const& items) = 0;
    virtual std::vector<std::string> Items(ControlId control) = 0;
    // One item, and how many there are, without copying them all: a box filled item by
    // item asks these once per item.
    virtual int ItemCount(ControlId control) = 0;
    virtual std::string Item(ControlId control, int index) = 0;  // empty outside the items
    virtual void InsertItem(ControlId control, int index, std::string const& item) = 0;  // -1: at the end
    virtual void ReplaceItem(ControlId control, int index, std::string const& item) = 0;
    virtual void DeleteItem(ControlId control, int index) = 0;
    virtual int SelectedIndex(ControlId control) = 0;
    virtual void SetSelectedIndex(ControlId control, int index) = 0;

    // Pictures: an image file (BMP, PNG, ICO, ...) or the first icon of a Windows program
    // already read into icon-file bytes. False when it cannot be shown.
    virtual bool LoadPicture(ControlId control, std::string const& path) = 0;
    virtual bool LoadPictureData(ControlId control, std::string const& imageBytes) = 0;
    virtual void SetPictureLayout(ControlId control, bool autoSize, bool stretch, bool clickable, PictureCursor cursor) = 0;

    // Notification-area icons. True when the desktop's notification area took the icon.
    virtual bool SetTrayActive(ControlId control, bool active) = 0;
    virtual bool SetTrayIcon(ControlId control, std::string const& path) = 0;  // empty: the application's icon
    virtual bool SetTrayIconData(ControlId control, std::string const& iconBytes) = 0;  // icon-file bytes

    // The window's popup menu: a new one replaces the old; the returned number names it.
    virtual int AddPopupMenu(std::vector<std::string> const& captions) = 0;
    virtual void ShowPopupMenu(int menu) = 0;  // at the mouse pointer

    // The robot's scripted user; the text says why a step cannot be carried out.
    virtual std::optional<std::string> Perform(UserAction const& action) = 0;
    // A PNG of the window; false when it cannot be written.
    virtual bool Snapshot(std::string const& path) = 0;
    // The window system's number for the control's own window (made on first ask), so
    // that window commands can reach it; 0 for a control without a window.
    virtual std::uint64_t NativeWindow(ControlId control) = 0;
};

// A file chooser as the core decided it.
struct FileChooserRequest {
    std::string title;
    std::string filter;  // "description|pattern|description|pattern..."
    std::string file;  // the initial file name
    // When set, the chooser is shown and answered as a user would: a path, or nothing for Cancel.
    std::optional<std::optional<std::string>> automaticAnswer;
};

struct FolderChooserRequest {
    std::string title;
    std::string root;  // the folder it starts in and cannot leave
    std::optional<std::optional<std::string>> automaticAnswer;
};

}
