#pragma once

namespace velmora {

class Runtime;
struct FunctionEntry;

void SuccessFunction(Runtime& runtime, FunctionEntry const& function);
void EventFunction(Runtime& runtime, FunctionEntry const& function);
void ErrorFunction(Runtime& runtime, FunctionEntry const& function);
void ReturnCodeFunction(Runtime& runtime, FunctionEntry const& function);
void SystemInformationFunction(Runtime& runtime, FunctionEntry const& function);
void EnvironmentFunction(Runtime& runtime, FunctionEntry const& function);
void SharedBufferFunction(Runtime& runtime, FunctionEntry const& function);

}
