#pragma once

namespace velmora {

class Runtime;

// While the script waits and no event is pending, the robot's next dialog step is done on
// the window, one step per waiting cycle. A step that cannot be done ends the run.
void CarryOutDialogStep(Runtime& runtime);

}
