#pragma once

#include "platform/qt/QtControl.h"

class QLineEdit;

namespace velmora {

// A one-line edit field, optionally showing stars for a password.
class EditControl final : public QtControl {
public:
    explicit EditControl(QWidget* window);

    QWidget* Widget() const override;
    void SetText(std::string const& text) override;
    std::string Text() const override;
    void SetPassword() override;
    std::optional<std::string> Type(std::string const& text) override;

protected:
    bool PaintColours(QPalette& palette, QColor const& background, QColor const& foreground) override;

private:
    QLineEdit* m_edit;
};

}
