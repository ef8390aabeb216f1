#include "platform/qt/ScriptCheckBox.h"

namespace velmora {

ScriptCheckBox::ScriptCheckBox(QWidget* parent)
    : QCheckBox(parent)
{
    setTristate(true);
}

void ScriptCheckBox::nextCheckState()
{
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

}
