#pragma once

namespace velmora {

class DialogWindow;
class Runtime;

// The window's state and position, kept per program in the registry store under the
// current user's "Software\Tarnwick\Velmora\2.0\" + SavedPositionKey. Failures are silent.
void RestorePosition(Runtime& runtime, DialogWindow& window);
void StorePosition(Runtime& runtime, DialogWindow& window);

}
