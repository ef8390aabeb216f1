#pragma once

#include <QProxyStyle>

namespace velmora {

// Shows every character of a password field as "*", whatever the style's own choice.
class StarPasswordStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, QStyleOption const* option, QWidget const* widget, QStyleHintReturn* returned) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

}
