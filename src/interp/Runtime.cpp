#include "interp/Runtime.h"

#include "platform/ExtensionLoader.h"
#include "platform/Ports.h"
#include "platform/SystemFacts.h"
#include "interp/ExtensionLibrary.h"
#include "interp/LineTrace.h"

namespace velmora {

Runtime::Runtime(Ports& ports, FunctionLibrary& functions, BoxAutomation& automation, InterpreterHooks hooks)
    : ports(ports)
    , functions(functions)
    , automation(automation)
    , hooks(hooks)
    , extensionEventWaiting(ports.extensions.EventWaiting())
{
}

Runtime::~Runtime() = default;

RegionalSettings const& Runtime::Regional()
{
    if (!m_regional)
        m_regional = ports.systemFacts.Regional();
    return *m_regional;
}

void Runtime::SetScript(std::vector<std::string> lines)
{
    ScriptStore = std::move(lines);
    analysis.Analyse(ScriptStore);
    parsedLines.Reset(ScriptStore.size());
}

}
