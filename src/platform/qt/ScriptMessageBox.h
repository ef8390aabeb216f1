#pragma once

#include "platform/UserInterface.h"

#include <QMessageBox>
#include <vector>

namespace velmora {

// A message box with the button sets, default button and closing rules of the
// language: without a Cancel button and with more than one button it cannot be
// dismissed by Esc or the close box.
class ScriptMessageBox final : public QMessageBox {
public:
    explicit ScriptMessageBox(MessageBoxRequest const& request, QWidget* parent = nullptr);

    QAbstractButton* ButtonForAnswer(int answer) const;
    // The answer of the button that closed the box; Esc and the close box give the
    // escape answer.
    int Answer() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The box is at least as wide as its caption, within the screen.
    void FitCaption();
    // A text taller than the screen scrolls, and the buttons stay on the screen.
    void ScrollTallText();

    std::vector<std::pair<int, QAbstractButton*>> m_buttons;
    int m_escapeAnswer { 0 };
};

}
