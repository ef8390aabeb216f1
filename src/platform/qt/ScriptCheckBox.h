#pragma once

#include <QCheckBox>

namespace velmora {

// A check box with the grayed third state. A click goes from cleared to checked, from
// checked to grayed and from grayed to cleared, as an automatic three-state box on
// Windows does; Qt's own order would make the first click gray a cleared box.
class ScriptCheckBox final : public QCheckBox {
public:
    explicit ScriptCheckBox(QWidget* parent);

protected:
    void nextCheckState() override;
};

}
