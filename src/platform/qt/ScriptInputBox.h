#pragma once

#include "platform/UserInterface.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace velmora {

// The one-line input box: a prompt, a field of at most 255 characters, OK (the default)
// and Cancel (also Esc and the close box). Sizes follow the screen's pixels per inch.
class ScriptInputBox final : public QDialog {
public:
    ScriptInputBox(InputBoxRequest const& request, int pixelsPerInch, QWidget* parent = nullptr);

    // Answers as a user would: types the text, if any, and presses OK, or presses Cancel.
    void Answer(InputBoxAnswer const& answer);
    std::string Text() const;

private:
    QLineEdit* m_field;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

}
