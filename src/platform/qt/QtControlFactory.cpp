#include "platform/qt/QtControlFactory.h"

#include "platform/qt/ButtonControl.h"
#include "platform/qt/CheckControl.h"
#include "platform/qt/ComboControl.h"
#include "platform/qt/EditControl.h"
#include "platform/qt/ListControl.h"
#include "platform/qt/PictureControl.h"
#include "platform/qt/ProgressControl.h"
#include "platform/qt/RadioControl.h"
#include "platform/qt/StatusControl.h"
#include "platform/qt/TextControl.h"
#include "platform/qt/TrayIconControl.h"

namespace velmora {

std::unique_ptr<QtControl> MakeQtControl(ControlKind kind, QWidget* window, QtControl::Hooks const& hooks, Bounds const& bounds)
{
    switch (kind) {
    case ControlKind::Button:
        return std::make_unique<ButtonControl>(window, hooks);
    case ControlKind::Edit:
        return std::make_unique<EditControl>(window);
    case ControlKind::Text:
        return std::make_unique<TextControl>(window);
    case ControlKind::Check:
        return std::make_unique<CheckControl>(window, hooks);
    case ControlKind::Radio:
        return std::make_unique<RadioControl>(window, hooks);
    case ControlKind::List:
        return std::make_unique<ListControl>(window, hooks);
    case ControlKind::Combo:
        return std::make_unique<ComboControl>(window, hooks);
    case ControlKind::Progress:
        return std::make_unique<ProgressControl>(window);
    case ControlKind::Status:
        return std::make_unique<StatusControl>(window, bounds.height);
    case ControlKind::Bitmap:
        return std::make_unique<PictureControl>(window, hooks);
    case ControlKind::TaskIcon:
        break;
    }
    return std::make_unique<TrayIconControl>(window, hooks);
}

}
