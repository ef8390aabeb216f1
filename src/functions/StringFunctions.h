#pragma once

namespace velmora {

class Runtime;
struct FunctionEntry;

void CarriageReturnFunction(Runtime& runtime, FunctionEntry const& function);

}
