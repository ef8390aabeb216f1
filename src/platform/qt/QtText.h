#pragma once

#include "platform/TextEncoding.h"

#include <QString>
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

}
