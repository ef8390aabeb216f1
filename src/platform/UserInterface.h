#pragma once

#include "platform/DialogWindow.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

enum class MessageBoxIcon { None, Stop, Question, Exclamation, Information };
enum class MessageBoxModality { Application, System, Task };

// A message box as the core decided it: the adapter only builds and shows it.
struct MessageBoxRequest {
    std::string caption;
    std::string text;
    std::vector<int> buttons;  // answer numbers, in the order they appear
    int defaultAnswer { 1 };
    MessageBoxIcon icon { MessageBoxIcon::None };
    MessageBoxModality modality { MessageBoxModality::Application };
    // When set, the box is shown and then closed with this button, as a user would.
    std::optional<int> automaticAnswer;
};

// How an input box is answered without a person: OK with the text shown or with a typed
// text (UTF-8), or Cancel.
struct InputBoxAnswer {
    bool accept { true };
    std::optional<std::string> typedText;
};

// A one-line input box as the core decided it.
struct InputBoxRequest {
    std::string caption;
    std::string prompt;
    std::string value;  // shown selected in the field
    bool password { false };
    // When set, the box is shown and then answered as a user would.
    std::optional<InputBoxAnswer> automaticAnswer;
};

struct ScreenFacts {
    int width { 0 };
    int height { 0 };
    int pixelsPerInch { 96 };
};

// The toolkit: boxes, the bell, the application title and the event queue.
// Adapters start the toolkit only when a call needs it.
class UserInterface {
public:
    // The name the toolkit module makes this port under.
    static constexpr std::string_view ModulePortName = "user-interface";

    virtual ~UserInterface() = default;

    // Returns the answer number of the button that closed the box.
    virtual int ShowMessageBox(MessageBoxRequest const& request) = 0;
    // The typed text (UTF-8) after OK, nothing after Cancel, Esc or the close box.
    virtual std::optional<std::string> ShowInputBox(InputBoxRequest const& request) = 0;
    virtual ScreenFacts PrimaryScreen() = 0;
    virtual void Beep() = 0;
    virtual void SetApplicationTitle(std::string const& title) = 0;
    // The icon windows and boxes show: an image file, or the built-in icon when the path
    // is empty or the file cannot be read as an image.
    virtual void SetApplicationIcon(std::string const& path) = 0;
    // Dispatches what is queued without waiting; free while the toolkit is not started.
    virtual void ProcessPendingEvents() = 0;
    // The pass before a script line: dispatches as ProcessPendingEvents does, and costs
    // next to nothing when nothing has arrived since the last pass and nothing was asked
    // of the toolkit since; free while the toolkit is not started.
    virtual void ProcessArrivedEvents() = 0;
    // The core asked the toolkit for something through another port (the dialog window):
    // whatever that queued is dispatched before the next line.
    virtual void ExpectEvents() = 0;
    // Takes in and dispatches everything the display has already sent this program,
    // such as keys typed into its own windows; free while the toolkit is not started.
    virtual void SyncWithWindowSystem() = 0;

    // The script's dialog window, hidden until shown; nothing when there is no toolkit.
    virtual std::unique_ptr<DialogWindow> CreateDialogWindow(DialogEventSink& events) = 0;
    // The chosen file or folder (UTF-8 path), nothing after Cancel.
    virtual std::optional<std::string> ChooseFile(FileChooserRequest const& request) = 0;
    virtual std::optional<std::string> ChooseFolder(FolderChooserRequest const& request) = 0;
    // The mouse pointer in screen pixels: x, then y.
    virtual std::pair<int, int> MousePosition() = 0;
    // The hourglass over every window of the application, or the normal cursor.
    virtual void SetBusyCursor(bool busy) = 0;
    // The desktop's clipboard as plain text (UTF-8 from the toolkit); nothing when it holds
    // no text. Setting it replaces everything on it; setting and clearing fail only when
    // there is no clipboard.
    virtual std::optional<std::string> ClipboardText() = 0;
    virtual bool SetClipboardText(std::string const& text) = 0;
    virtual bool ClearClipboard() = 0;
};

}
