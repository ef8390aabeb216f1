#include "platform/qt/ScriptCheckBox.h"

namespace velmora {

ScriptCheckBox::ScriptCheckBox(QWidget* parent)
    : QCheckBox(parent)
{
    setTristate(true);
}

void ScriptCheckBox::nextCheckState()
{
    switch (checkState()) {
    case Qt::Unchecked:
        setCheckState(Qt::Checked);
        break;
    case Qt::Checked:
        setCheckState(Qt::PartiallyChecked);
        break;
    case Qt::PartiallyChecked:
        setCheckState(Qt::Unchecked);
        break;
    }
}

}
