#pragma once

#include "platform/DialogWindow.h"
#include "platform/qt/QtControl.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

class QMenu;
class QPushButton;
class QSystemTrayIcon;

namespace velmora {

// The script's dialog window: a top-level widget of fixed size whose controls the core
// makes, changes and reads by handle. Each kind of control is a class of its own behind
// QtControl; the window keeps what is the window's: its frame, place, menus, drops, keys,
// the focus and which events reach the core. What the user does goes to the sink; the script's
// own changes never do. The window never closes itself: a close request goes to the sink
// and the window goes away with this object.
class QtDialogWindow final : public QWidget, public DialogWindow {
public:
    explicit QtDialogWindow(DialogEventSink& events);
    ~QtDialogWindow() override;
    QtDialogWindow(QtDialogWindow const&) = delete;
    QtDialogWindow& operator=(QtDialogWindow const&) = delete;

    int CaptionHeight() override;
    std::uint64_t FormWindowId() override;
    void SetTitle(std::string const& title) override;
    void SetGeometry(std::optional<int> top, std::optional<int> left, int width, int height) override;
    void SetFrame(bool systemMenu, bool minimiseBox, bool stayOnTop, bool smallCaption) override;
    void SetAcceptDrops(bool accept) override;
    void Show() override;
    WindowState State() override;
    void SetState(WindowState state) override;
    int Top() override;
    int Left() override;
    void Move(std::optional<int> top, std::optional<int> left) override;

    ControlId AddControl(ControlKind kind, std::string const& name, Bounds const& bounds) override;
    void SetText(ControlId control, std::string const& text) override;
    std::string Text(ControlId control) override;
    void SetFont(ControlId control, FontStyle const& font) override;
    void SetColours(ControlId control, Colour const& background, Colour const& foreground) override;
    void SetTextLayout(ControlId control, bool autoSize, bool wordWrap, TextAlignment alignment, bool transparent) override;
    void SetPassword(ControlId control) override;
    void SetDefaultButton(ControlId control) override;
    void SetDropDownList(ControlId control) override;
    void EnableEvent(ControlId control, ControlEventKind kind) override;
    void SetVisible(ControlId control, bool visible) override;
    void SetEnabled(ControlId control, bool enabled) override;
    bool Visible(ControlId control) override;
    bool Enabled(ControlId control) override;
    bool Focus(ControlId control) override;

    void SetValue(ControlId control, int value) override;
    int Value(ControlId control) override;

    void SetItems(ControlId control, std::vector<std::string> const& items) override;
    std::vector<std::string> Items(ControlId control) override;
    int ItemCount(ControlId control) override;
    std::string Item(ControlId control, int index) override;
    void InsertItem(ControlId control, int index, std::string const& item) override;
    void ReplaceItem(ControlId control, int index, std::string const& item) override;
    void DeleteItem(ControlId control, int index) override;
    int SelectedIndex(ControlId control) override;
    void SetSelectedIndex(ControlId control, int index) override;

    bool LoadPicture(ControlId control, std::string const& path) override;
    bool LoadPictureData(ControlId control, std::string const& imageBytes) override;
    void SetPictureLayout(ControlId control, bool autoSize, bool stretch, bool clickable, PictureCursor cursor) override;

    bool SetTrayActive(ControlId control, bool active) override;
    bool SetTrayIcon(ControlId control, std::string const& path) override;
    bool SetTrayIconData(ControlId control, std::string const& iconBytes) override;

    int AddPopupMenu(std::vector<std::string> const& captions) override;
    void ShowPopupMenu(int menu) override;

    std::optional<std::string> Perform(UserAction const& action) override;
    bool Snapshot(std::string const& path) override;
    std::uint64_t NativeWindow(ControlId control) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // A control and the user's events the script asked it to report.
    struct Control {
        std::unique_ptr<QtControl> control;
        std::array<bool, 4> events {};  // by ControlEventKind: raised only once enabled
    };

    Control* Find(ControlId id);
    QtControl* Part(ControlId id);
    // The control a widget belongs to, or -1.
    ControlId ControlOf(QWidget* widget) const;
    // A user's event, when the control reports it and the script is not the cause.
    void Report(ControlId id, ControlEventKind kind);
    void FocusMoved(QWidget* previous, QWidget* current);
    void DockStatusBars();
    void ShowHeldItems();
    QMenu* CurrentMenu() const;

    std::optional<std::string> PerformOnControl(QtControl& control, UserAction const& action);
    std::optional<std::string> PerformFocus(ControlId id);
    std::optional<std::string> PerformKey(std::string const& name);
    std::optional<std::string> PerformMenu(std::string const& caption);
    void PerformDrop(std::vector<std::string> const& paths);

    DialogEventSink& m_events;
    std::vector<Control> m_controls;
    std::vector<QMenu*> m_menus;  // children of the window, numbered from 1
    QPointer<QPushButton> m_defaultButton;
    QMetaObject::Connection m_focusWatch;
    // The control the focus left for no widget (a popup, another program): it has left
    // only when the focus next arrives somewhere else.
    ControlId m_focusLeftFrom { -1 };
    int m_scriptChanges { 0 };
    bool m_acceptDrops { false };
};

}
