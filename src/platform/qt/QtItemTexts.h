#pragma once

#include "platform/qt/QtText.h"

#include <QStringList>
#include <string>
#include <vector>

namespace velmora {

// Items cross to the core as UTF-8 texts.
inline QStringList ToQStrings(std::vector<std::string> const& texts)
{
    QStringList list;
    for (std::string const& text : texts)
        list << ToQString(text);
    return list;
}

inline std::vector<std::string> ToUtf8Strings(QStringList const& texts)
{
    std::vector<std::string> list;
    for (QString const& text : texts)
        list.push_back(ToUtf8(text));
    return list;
}

inline int IndexIgnoringCase(QStringList const& items, QString const& text)
{
    for (qsizetype index = 0; index < items.size(); ++index) {
        if (items[index].compare(text, Qt::CaseInsensitive) == 0)
            return static_cast<int>(index);
    }
    return -1;
}

inline std::string Quoted(std::string const& text)
{
    return "\"" + text + "\"";
}

}
