#pragma once

#include "platform/DialogWindow.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QObject>
#include <QImage>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>

class QPushButton;
class QWidget;

namespace velmora {

// One control of the dialog window as its kind makes it. The window holds the controls and
// speaks to every kind through this one interface; a kind answers only what it has, and
// what it lacks keeps the quiet answer given here.
class QtControl {
public:
    // What a control tells its window: a user's event of its own, or a click on a picture.
    struct Hooks {
        std::function<void(ControlEventKind kind)> report;
        std::function<void(MouseButton button, int x, int y)> pictureClicked;
    };

    // Its widget or tray icon goes with it.
    virtual ~QtControl();
    QtControl(QtControl const&) = delete;
    QtControl& operator=(QtControl const&) = delete;

    // The control's widget, a child of the window; none for a tray icon.
    virtual QWidget* Widget() const = 0;
    // The script's name, for finding the control among the window's children.
    void SetName(QString const& name) { m_object->setObjectName(name); }

    // Caption, text or tip, in the core's bytes.
    virtual void SetText(std::string const& text) { m_text = text; }
    virtual std::string Text() const { return m_text; }
    virtual void SetFont(QFont const& font);
    void SetColours(QColor const& background, QColor const& foreground);
    virtual void SetTextLayout(bool /*autoSize*/, bool /*wordWrap*/, TextAlignment /*alignment*/, bool /*transparent*/) { }
    virtual void SetPassword() { }
    virtual void SetDropDownList() { }
    // The button Enter pushes, when the control is one.
    virtual QPushButton* PushButton() const { return nullptr; }

    virtual void SetVisible(bool visible);
    virtual bool Visible() const;
    virtual void SetEnabled(bool enabled);
    // Enabled as far as the window goes (a disabled window leaves its controls alone).
    virtual bool Enabled(QWidget const* window) const;
    // Where the keyboard goes when the control takes the focus.
    virtual QWidget* FocusTarget() const { return Widget(); }
    // Laid out along the window's edge, for a control that docks.
    virtual void Dock(int /*windowWidth*/, int /*windowHeight*/) { }

    virtual void SetValue(int /*value*/) { }
    virtual int Value() const { return 0; }

    virtual void SetItems(QStringList const& /*items*/) { }
    virtual QStringList Items() const { return {}; }
    // One item without the others; a kind with many items answers without copying them.
    virtual int ItemCount() const { return static_cast<int>(Items().size()); }
    virtual QString Item(int index) const { return Items().value(index); }  // empty outside the items
    // Items a kind holds back from its widget for a moment are shown now: a person (or
    // a picture of the window) is about to look.
    virtual void ShowHeldItems() { }
    virtual void InsertItem(int /*index*/, QString const& /*item*/) { }
    virtual void ReplaceItem(int /*index*/, QString const& /*item*/) { }
    virtual void DeleteItem(int /*index*/) { }
    virtual int SelectedIndex() const { return -1; }
    virtual void SetSelectedIndex(int /*index*/) { }

    virtual bool SetPicture(QImage const& /*picture*/) { return false; }
    virtual void SetPictureLayout(bool /*autoSize*/, bool /*stretch*/, bool /*clickable*/, PictureCursor /*cursor*/) { }

    virtual bool SetTrayActive(bool /*active*/) { return false; }
    virtual bool SetTrayIcon(QIcon const& /*icon*/) { return false; }

    // The robot's steps on the control, done as a person would; the text says why not.
    virtual std::optional<std::string> Click(std::string const& /*item*/) { return "not a button"; }
    virtual std::optional<std::string> Type(std::string const& /*text*/) { return "not an edit field"; }
    virtual std::optional<std::string> Choose(std::string const& /*item*/) { return "the control has no items"; }
    virtual std::optional<std::string> ClickPicture(UserAction const& /*action*/) { return "not a picture"; }
    virtual std::optional<std::string> ClickTrayIcon() { return "not a tray icon"; }

protected:
    // The widget or object that makes the control, a child of the window.
    explicit QtControl(QObject* object)
        : m_object(object)
    {
    }
    // Sets the kind's colour roles; true when the control fills its background itself.
    virtual bool PaintColours(QPalette& palette, QColor const& background, QColor const& foreground);
    // After a change of text or font, for a control that sizes to its text.
    virtual void Refit() { }
    QObject* Object() const { return m_object; }
    bool Coloured() const { return m_coloured; }
    void SetTransparent(bool transparent) { m_transparent = transparent; }

private:
    QPointer<QObject> m_object;
    std::string m_text;  // what SetText gave a control that shows no text
    bool m_coloured { false };
    bool m_transparent { false };
};

}
