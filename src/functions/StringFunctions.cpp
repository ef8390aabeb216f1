#include "functions/StringFunctions.h"

#include "interp/Runtime.h"
#include "interp/Scanner.h"

namespace velmora {

void CarriageReturnFunction(Runtime& runtime, FunctionEntry const&)
{
    // Reads its one empty argument so that "@CR()" disappears whole.
    NextFunctionArgument(runtime);
    runtime.FunctionResult = "\r";
}

}
