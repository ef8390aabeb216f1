#pragma once

#include "platform/TextEncoding.h"

#include <QString>
#include <string>
#include <string_view>

namespace velmora {

inline QString ToQString(std::string_view bytes)
{
    std::string utf8 = BytesToUtf8(bytes);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A box shows a carriage return, alone or before a line feed, as a line break.
inline QString ToQStringWithLineBreaks(std::string_view bytes)
{
    QString text = ToQString(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Text from the screen goes back to the core as UTF-8.
inline std::string ToUtf8(QString const& text)
{
    QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

}
