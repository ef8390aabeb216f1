#pragma once

namespace velmora {

class Runtime;
struct FunctionEntry;

// Functions that read the run's own state: the success flag, the pending event, the
// trapped error, the last exit code and the shared text buffer.
void SuccessFunction(Runtime& runtime, FunctionEntry const& function);
void EventFunction(Runtime& runtime, FunctionEntry const& function);
void ErrorFunction(Runtime& runtime, FunctionEntry const& function);
void ReturnCodeFunction(Runtime& runtime, FunctionEntry const& function);
void SharedBufferFunction(Runtime& runtime, FunctionEntry const& function);

}
