/*
 * Drives scripted dialog interaction. The automation object queues robot steps, and each call
 * takes at most one of them, turns it into a UserAction and hands it to the active dialog's
 * window. Waits and snapshots are handled here directly. A step that cannot be done throws
 * RobotFailure, carrying the step's description and the reason.
 */
#include "dialogs/RobotSteps.h"

#include "dialogs/Dialog.h"
#include "robot/BoxAutomation.h"
#include "robot/Robot.h"
#include "interp/Runtime.h"
#include "platform/Clock.h"
#include "platform/Ports.h"

namespace velmora {

namespace {

// Any robot action not listed here, Click included, becomes a click.
UserAction::Kind ActionKind(RobotAction action)
{
    switch (action) {
    case RobotAction::Type:
        return UserAction::Kind::Type;
    case RobotAction::Choose:
        return UserAction::Kind::Choose;
    case RobotAction::Focus:
        return UserAction::Kind::Focus;
    case RobotAction::Key:
        return UserAction::Kind::Key;
    case RobotAction::Picture:
        return UserAction::Kind::Picture;
    case RobotAction::Menu:
        return UserAction::Kind::Menu;
    case RobotAction::Close:
        return UserAction::Kind::Close;
    case RobotAction::Drop:
        return UserAction::Kind::Drop;
    case RobotAction::Tray:
        return UserAction::Kind::Tray;
    default:
        return UserAction::Kind::Click;
    }
}

// Only the exact words RIGHT and CENTER choose another button; any other name, the empty one
// included, gives the left button.
MouseButton ButtonNamed(std::string const& name)
{
    if (name == "RIGHT")
        return MouseButton::Right;
    if (name == "CENTER")
        return MouseButton::Middle;
    return MouseButton::Left;
}

}

void CarryOutDialogStep(Runtime& runtime)
{
    BoxAutomation& automation = runtime.automation;
    if (!runtime.PendingEvent.empty() || automation.RobotWaiting(runtime.ports.clock.TickCount()))
        return;
    RobotStep const* step = automation.NextDialogStep();
    if (!step)
        return;
    auto fail = [step](std::string const& why) { throw RobotFailure { DescribeStep(*step) + " cannot be carried out: " + why }; };
    // A wait needs no dialog: it only sets the tick count before which RobotWaiting holds further
    // steps back.
    if (step->action == RobotAction::Wait) {
        automation.RobotWaitUntil(runtime.ports.clock.TickCount() + static_cast<std::uint32_t>(step->answer));
        automation.ConsumeDialogStep();
        return;
    }
    if (!runtime.DialogActive)
        fail("there is no dialog");
    DialogWindow& window = runtime.DlgForm->Window();
    // The snapshot goes to the file named by the step's text and performs no user action.
    if (step->action == RobotAction::Snap) {
        if (!window.Snapshot(step->text))
            fail("the picture cannot be written");
        automation.ConsumeDialogStep();
        return;
    }
    UserAction action;
    action.kind = ActionKind(step->action);
    action.text = step->text;
    action.paths = step->paths;
    action.x = step->x;
    action.y = step->y;
    action.button = ButtonNamed(step->button);
    // Without a control name, the action keeps whatever control value UserAction holds by default.
    if (!step->control.empty()) {
        DialogControl const* control = runtime.DlgForm->FindControl(step->control);
        if (!control)
            fail("no control " + step->control);
        action.control = control->id;
    }
    // Taken before it is done: the step may open a box that the next steps answer.
    automation.ConsumeDialogStep();
    if (auto problem = window.Perform(action))
        fail(*problem);
}

}
