#pragma once

#include <QCheckBox>

namespace velmora {

// A check box with the grayed third state, which only the script sets. A click checks a
// cleared or grayed box and clears a checked one, as people expect of a check box; Qt's
// own order for a three-state box would make the first click gray a cleared box.
class ScriptCheckBox final : public QCheckBox {
public:
    explicit ScriptCheckBox(QWidget* parent);

protected:
    void nextCheckState() override;
};

}
