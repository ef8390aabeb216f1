#pragma once

#include "platform/qt/QtControl.h"

#include <memory>

namespace velmora {

// The one place that knows which class makes each kind of control.
std::unique_ptr<QtControl> MakeQtControl(ControlKind kind, QWidget* window, QtControl::Hooks const& hooks, Bounds const& bounds);

}
