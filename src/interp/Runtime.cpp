#include "interp/Runtime.h"

#include "system/ExtensionLibrary.h"

namespace velmora {

Runtime::Runtime(Ports& ports, FunctionLibrary& functions, BoxAutomation& automation)
    : ports(ports)
    , functions(functions)
    , automation(automation)
{
}

Runtime::~Runtime() = default;

void Runtime::SetScript(std::vector<std::string> lines)
{
    ScriptStore = std::move(lines);
    analysis.Analyse(ScriptStore);
}

}
