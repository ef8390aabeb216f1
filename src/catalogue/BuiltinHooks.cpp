#include "catalogue/BuiltinHooks.h"

#include "dialogs/DialogOperations.h"
#include "dialogs/RobotSteps.h"

namespace velmora {

InterpreterHooks BuiltinHooks()
{
    InterpreterHooks hooks;
    hooks.assignControl = AssignDialogControl;
    hooks.betweenWaitCycles = CarryOutDialogStep;
    return hooks;
}

}
