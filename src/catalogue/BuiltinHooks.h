#pragma once

#include "interp/InterpreterHooks.h"

namespace velmora {

// The subsystems' answers to what the interpreter asks of them.
InterpreterHooks BuiltinHooks();

}
