#include "platform/qt/ScriptMessageBox.h"

#include "platform/qt/QtText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpacerItem>
#include <algorithm>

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
    FitCaption();
    ScrollTallText();
}

void ScriptMessageBox::FitCaption()
{
    // Qt sizes a box by its text and buttons alone; the window manager would cut a long
    // caption short. Room for the caption's buttons beside it.
    constexpr int CaptionButtonsWidth = 120;
    QFont captionFont = QApplication::font("QMdiSubWindowTitleBar");
    captionFont.setBold(true);
    int wanted = QFontMetrics(captionFont).horizontalAdvance(windowTitle()) + CaptionButtonsWidth;
    int screenWidth = screen() ? screen()->availableGeometry().width() : wanted;
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (!grid)
        return;
    grid->addItem(new QSpacerItem(std::min(wanted, screenWidth), 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1, grid->columnCount());
}

void ScriptMessageBox::ScrollTallText()
{
    // A text taller than the screen scrolls in its place, so that the buttons stay on the
    // screen; the box then shows as many lines as Qt's scroll area suggests.
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (!label || !grid || !screen())
        return;
    constexpr int RoomForButtonsAndCaption = 200;
    int available = screen()->availableGeometry().height() - RoomForButtonsAndCaption;
    int width = std::min(screen()->availableGeometry().width() / 2, 500);
    QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, width, 0), Qt::TextWordWrap, label->text());
    if (needed.height() <= available)
        return;
    int index = grid->indexOf(label);
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    delete grid->takeAt(index);
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("velmora_msgbox_scroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setWidget(label);
    scroller->setMaximumHeight(available);
    scroller->setMinimumWidth(width);
    grid->addWidget(scroller, row, column, rowSpan, columnSpan);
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
