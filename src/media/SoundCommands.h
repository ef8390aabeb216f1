#pragma once

namespace velmora {

class Runtime;
struct CommandEntry;
struct FunctionEntry;

// PLAY: one sound at a time, waited for with WAIT; what cannot be played beeps.
void PlayCommand(Runtime& runtime, CommandEntry const& command);
// @MCI: the multimedia command strings on the run's devices.
void MediaCommandFunction(Runtime& runtime, FunctionEntry const& function);

}
