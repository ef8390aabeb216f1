#pragma once

namespace velmora {

class Runtime;
struct FunctionEntry;

void SystemInformationFunction(Runtime& runtime, FunctionEntry const& function);
void EnvironmentFunction(Runtime& runtime, FunctionEntry const& function);

}
