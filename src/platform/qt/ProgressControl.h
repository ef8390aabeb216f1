#pragma once

#include "platform/qt/QtControl.h"

class QProgressBar;

namespace velmora {

// A progress bar from 0 to 100, without a text of its own.
class ProgressControl final : public QtControl {
public:
    explicit ProgressControl(QWidget* window);

    QWidget* Widget() const override;
    void SetValue(int value) override;
    int Value() const override;

protected:
    bool PaintColours(QPalette& palette, QColor const& background, QColor const& foreground) override;

private:
    QProgressBar* m_progress;
};

}
