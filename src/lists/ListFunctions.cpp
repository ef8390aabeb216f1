#include "lists/ListFunctions.h"

#include "interp/Conversions.h"
#include "interp/ErrorCodes.h"
#include "interp/FunctionEntry.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "interp/Text.h"
#include "lists/ListReference.h"

namespace velmora {

namespace {

// The list the first argument names; nothing (error 4, empty result) when there is none.
ListTarget* ListArgument(Runtime& runtime, std::optional<ListReference>& reference)
{
    runtime.FunctionResult.clear();
    reference = ListReference::Resolve(runtime, NextFunctionArgument(runtime));
    ListTarget* target = reference ? reference->Target() : nullptr;
    if (!target)
        runtime.ErrorCode = ErrorInvalidList;
    return target;
}

}

void CountFunction(Runtime& runtime, FunctionEntry const&)
{
    std::optional<ListReference> reference;
    if (ListTarget* target = ListArgument(runtime, reference))
        runtime.FunctionResult = IntegerToText(target->Count());
}

void ItemFunction(Runtime& runtime, FunctionEntry const& entry)
{
    std::optional<ListReference> reference;
    ListTarget* target = ListArgument(runtime, reference);
    if (!target)
        return;
    bool valid = target->Count() > 0 && target->PositionValid();
    runtime.SuccessFlag = valid;
    if (!valid)
        return;
    runtime.FunctionResult = target->CurrentItem();
    if (entry.operation == 1)
        target->Advance();
}

void IndexFunction(Runtime& runtime, FunctionEntry const&)
{
    std::optional<ListReference> reference;
    if (ListTarget* target = ListArgument(runtime, reference))
        runtime.FunctionResult = IntegerToText(target->Position());
}

void MatchFunction(Runtime& runtime, FunctionEntry const&)
{
    std::optional<ListReference> reference;
    ListTarget* target = ListArgument(runtime, reference);
    if (!target)
        return;
    int saved = target->Position();
    if (saved < 0 && target->Count() > 0)
        target->SetPosition(0);
    std::string wanted = UpperCase(NextFunctionArgument(runtime));
    // The search starts at the current item; an empty text matches nothing.
    while (!wanted.empty() && target->PositionValid()) {
        if (UpperCase(target->CurrentItem()).find(wanted) != std::string::npos) {
            runtime.FunctionResult = "1";
            return;
        }
        target->Advance();
    }
    target->SetPosition(saved);
}

}
