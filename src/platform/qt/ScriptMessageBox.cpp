#include "platform/qt/ScriptMessageBox.h"

#include "platform/qt/QtText.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace velmora {

namespace {

constexpr int AnswerOk = 1;
constexpr int AnswerCancel = 2;

QMessageBox::Icon QtIcon(MessageBoxIcon icon)
{
    switch (icon) {
    case MessageBoxIcon::Stop:
        return QMessageBox::Critical;
    case MessageBoxIcon::Question:
        return QMessageBox::Question;
    case MessageBoxIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageBoxIcon::Information:
        return QMessageBox::Information;
    case MessageBoxIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QAbstractButton* AddButton(QMessageBox& box, int answer)
{
    switch (answer) {
    case 1:
        return box.addButton(QMessageBox::Ok);
    case 2:
        return box.addButton(QMessageBox::Cancel);
    case 3:
        return box.addButton(QMessageBox::Abort);
    case 4:
        return box.addButton(QMessageBox::Retry);
    case 5:
        return box.addButton(QMessageBox::Ignore);
    case 6:
        return box.addButton(QMessageBox::Yes);
    case 7:
        return box.addButton(QMessageBox::No);
    case 10:
        return box.addButton(QObject::tr("&Try Again"), QMessageBox::AcceptRole);
    case 11:
        return box.addButton(QObject::tr("&Continue"), QMessageBox::AcceptRole);
    default:
        return box.addButton(QMessageBox::Ok);
    }
}

}

ScriptMessageBox::ScriptMessageBox(MessageBoxRequest const& request, QWidget* parent)
    : QMessageBox(parent)
{
    setWindowTitle(ToQString(request.caption));
    setTextFormat(Qt::PlainText);
    setText(ToQStringWithLineBreaks(request.text));
    setIcon(QtIcon(request.icon));
    setWindowModality(Qt::ApplicationModal);
    if (request.modality == MessageBoxModality::System)
        setWindowFlag(Qt::WindowStaysOnTopHint, true);

    for (int answer : request.buttons)
        m_buttons.emplace_back(answer, AddButton(*this, answer));
    if (auto* defaultButton = qobject_cast<QPushButton*>(ButtonForAnswer(request.defaultAnswer)))
        setDefaultButton(defaultButton);

    bool hasCancel = ButtonForAnswer(AnswerCancel) != nullptr;
    if (hasCancel)
        m_escapeAnswer = AnswerCancel;
    else if (m_buttons.size() == 1)
        m_escapeAnswer = m_buttons.front().first;
    if (m_escapeAnswer != 0)
        setEscapeButton(ButtonForAnswer(m_escapeAnswer));
    else
        setWindowFlag(Qt::WindowCloseButtonHint, false);
}

QAbstractButton* ScriptMessageBox::ButtonForAnswer(int answer) const
{
    for (auto const& [buttonAnswer, button] : m_buttons) {
        if (buttonAnswer == answer)
            return button;
    }
    return nullptr;
}

int ScriptMessageBox::Answer() const
{
    QAbstractButton* clicked = clickedButton();
    for (auto const& [answer, button] : m_buttons) {
        if (button == clicked)
            return answer;
    }
    return m_escapeAnswer != 0 ? m_escapeAnswer : AnswerOk;
}

void ScriptMessageBox::closeEvent(QCloseEvent* event)
{
    if (m_escapeAnswer == 0) {
        event->ignore();
        return;
    }
    QMessageBox::closeEvent(event);
}

void ScriptMessageBox::keyPressEvent(QKeyEvent* event)
{
    if (m_escapeAnswer == 0 && event->matches(QKeySequence::Cancel)) {
        event->ignore();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

}
