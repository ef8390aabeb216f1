#include "catalogue/BuiltinFunctions.h"

#include "functions/NumericFunctions.h"
#include "functions/StringFunctions.h"

namespace velmora {

NumberForm const* BuiltinFunctions::NumberFormOf(FunctionHandle handle) const
{
    auto const* function = static_cast<FunctionEntry const*>(handle);
    if (function->handler == NumericFunction)
        return IntegerNumberForm(function->operation);
    if (function->handler == CompareFunction)
        return ComparisonNumberForm();
    return nullptr;
}

}
