#pragma once

#include "dialogs/ConversationLink.h"
#include "platform/DialogWindow.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class Runtime;

// A named text style of the dialog.
struct StyleRecord {
    std::string name;  // upper-cased, at most 16 characters
    Colour background;
    Colour foreground;
    std::string fontName;  // at most 32 characters
    int size { 0 };
    bool bold { false };
    bool italic { false };
    TextAlignment alignment { TextAlignment::Left };
};

struct DialogControl {
    std::string name;  // as written; empty when it was no valid identifier
    ControlKind kind;
    ControlId id;
    FontStyle font;  // styles add bold and italic, never take them away
    bool sorted { false };  // a list or combo box whose items the core keeps in order
};

// The script's one dialog: the language's state of it and the window that shows it.
// Events from the window only record what happened, as the script reads it later.
class Dialog final : public DialogEventSink {
public:
    explicit Dialog(Runtime& runtime);
    ~Dialog() override;

    // Whatever the window queues for the toolkit is dispatched before the next line.
    DialogWindow& Window();
    // False when there is no toolkit to make a window with.
    bool Open();

    // Case-insensitive; nothing for an unknown name.
    DialogControl const* FindControl(std::string_view name) const;
    StyleRecord const* FindStyle(std::string_view name) const;
    DialogControl const* ControlById(ControlId id) const;

    std::vector<DialogControl> controls;
    std::vector<StyleRecord> styles;
    std::optional<ControlId> firstFocusControl;
    std::optional<int> popupMenu;
    PictureCursor clickCursor { PictureCursor::Default };
    bool defaultButtonAssigned { false };
    bool acceptDrops { false };
    bool savePosition { false };
    bool systemMenu { true };
    bool minimiseBox { true };
    bool smallCaption { false };
    int captionHeight { 0 };
    // The files of the last drop, until a list reads them or the window closes.
    std::optional<std::vector<std::string>> pendingDrop;
    // DDE's conversation, carried by the window.
    ConversationLink conversation;

    void ControlEvent(ControlId control, ControlEventKind kind) override;
    void PictureClicked(ControlId control, MouseButton button, int x, int y) override;
    void MenuChosen(std::string const& caption) override;
    void FilesDropped(std::vector<std::string> const& paths) override;
    void CloseRequested() override;

private:
    void RecordEvent(std::string_view name, std::string_view suffix);

    Runtime& m_runtime;
    std::unique_ptr<DialogWindow> m_window;
};

// A letter or "_" first, then letters, digits or "_".
bool IsValidIdentifier(std::string_view name);

// The window closes for good at the end of the run: the position is saved if asked.
void CloseDialogAtEnd(Runtime& runtime);

}
