#include "platform/qt/TextControl.h"

#include "platform/qt/QtText.h"

#include <QLabel>

namespace velmora {

TextControl::TextControl(QWidget* window)
    : QtControl(new QLabel(window))
    , m_label(static_cast<QLabel*>(Object()))
{
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QWidget* TextControl::Widget() const
{
    return m_label;
}

void TextControl::SetText(std::string const& text)
{
    m_label->setText(ToQStringWithLineBreaks(text));
    Refit();
}

std::string TextControl::Text() const
{
    return ToUtf8(m_label->text());
}

void TextControl::SetTextLayout(bool autoSize, bool wordWrap, TextAlignment alignment, bool transparent)
{
    Qt::Alignment horizontal = alignment == TextAlignment::Right ? Qt::AlignRight : alignment == TextAlignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
    m_label->setAlignment(horizontal | Qt::AlignTop);
    m_label->setWordWrap(wordWrap);
    m_autoSize = autoSize;
    SetTransparent(transparent);
    m_label->setAutoFillBackground(Coloured() && !transparent);
    Refit();
}

void TextControl::Refit()
{
    if (!m_autoSize)
        return;
    if (m_label->wordWrap() && m_label->width() > 0)
        m_label->resize(m_label->width(), m_label->heightForWidth(m_label->width()));
    else
        m_label->resize(m_label->sizeHint());
}

}
