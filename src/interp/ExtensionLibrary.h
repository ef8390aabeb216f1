#pragma once

#include <string>

namespace velmora {

class Runtime;

// A loaded extension: it announces a name and answers commands and functions of that name.
class ExtensionLibrary {
public:
    virtual ~ExtensionLibrary() = default;
    virtual std::string const& Name() const = 0;
    // Reads the line's arguments itself; may set ErrorCode.
    virtual void RunCommand(Runtime& runtime) = 0;
    // Reads the call's arguments with NextFunctionArgument and sets FunctionResult.
    virtual void EvaluateFunction(Runtime& runtime) = 0;
};

}
