#include "lists/ListReference.h"

#include "dialogs/Dialog.h"
#include "interp/Conversions.h"
#include "interp/ErrorCodes.h"
#include "interp/Runtime.h"
#include "lists/DialogListTarget.h"
#include "lists/ScriptList.h"

namespace velmora {

ListReference::ListReference(Runtime& runtime, int number, std::shared_ptr<ListTarget> control)
    : m_runtime(&runtime)
    , m_number(number)
    , m_control(std::move(control))
{
}

std::optional<ListReference> ListReference::Resolve(Runtime& runtime, std::string const& argument)
{
    std::int32_t number = TextToInteger(argument);
    if (!argument.empty() && number >= 1 && number <= 9) {
        runtime.ErrorCode = ErrorNone;
        return ListReference(runtime, number, nullptr);
    }
    if (runtime.DialogActive && IsValidIdentifier(argument)) {
        DialogControl const* control = runtime.DlgForm->FindControl(argument);
        if (control && (control->kind == ControlKind::List || control->kind == ControlKind::Combo)) {
            runtime.ErrorCode = ErrorNone;
            return ListReference(runtime, 0, std::make_shared<DialogListTarget>(runtime.DlgForm->Window(), control->id, control->sorted));
        }
    }
    runtime.ErrorCode = ErrorInvalidList;
    return std::nullopt;
}

ListTarget* ListReference::Target()
{
    if (m_control)
        return m_control.get();
    return m_runtime->ScriptLists[static_cast<std::size_t>(m_number - 1)].get();
}

}
