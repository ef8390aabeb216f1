#pragma once

#include <string_view>

namespace velmora {

class Runtime;

// What the interpreter asks of the subsystems above it without naming them; the
// catalogue fills these in when it wires a run.
struct InterpreterHooks {
    // Gives a named dialog control a value: returns false when the name is no control's.
    // Left alone (true) while no dialog is active.
    bool (*assignControl)(Runtime& runtime, std::string_view name, std::string_view value) = nullptr;
    // Called on every cycle of a wait: carries out the robot's next dialog step.
    void (*betweenWaitCycles)(Runtime& runtime) = nullptr;
};

}
