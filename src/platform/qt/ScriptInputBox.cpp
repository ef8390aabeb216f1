#include "platform/qt/ScriptInputBox.h"

#include "platform/qt/QtText.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace velmora {

ScriptInputBox::ScriptInputBox(InputBoxRequest const& request, int pixelsPerInch, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    // Dialog units: n stands for n * (pixels per inch / 12) / 8 pixels, 8 per unit at 96.
    int unit = pixelsPerInch / 12;
    auto scaled = [unit](int n) { return n * unit / 8; };

    setWindowTitle(ToQString(request.caption));
    setModal(true);
    setFixedSize(scaled(270), scaled(98));

    auto* prompt = new QLabel(ToQStringWithLineBreaks(request.prompt), this);
    prompt->setTextFormat(Qt::PlainText);
    prompt->move(scaled(12), scaled(12));
    prompt->adjustSize();

    m_field = new QLineEdit(this);
    m_field->setGeometry(scaled(12), scaled(32), scaled(244), m_field->sizeHint().height());
    m_field->setMaxLength(255);
    m_field->setText(ToQString(request.value));
    if (request.password)
        m_field->setEchoMode(QLineEdit::Password);
    m_field->selectAll();

    int middle = width() / 2;
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setGeometry(middle - scaled(75) - 3, scaled(64), scaled(75), scaled(24));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setGeometry(middle + 3, scaled(64), scaled(75), scaled(24));
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    m_field->setFocus();
}

void ScriptInputBox::Answer(InputBoxAnswer const& answer)
{
    if (!answer.accept) {
        m_cancel->click();
        return;
    }
    if (answer.typedText)
        m_field->setText(QString::fromUtf8(answer.typedText->data(), static_cast<qsizetype>(answer.typedText->size())));
    m_ok->click();
}

std::string ScriptInputBox::Text() const
{
    QByteArray utf8 = m_field->text().toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

}
