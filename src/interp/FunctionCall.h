#pragma once

#include <string_view>

namespace velmora {

class Runtime;

// The built-in functions. Evaluate runs the handler for an upper-cased name with ScanPos
// on the "(" of the call; it returns false when the name is no built-in function.
class FunctionLibrary {
public:
    virtual ~FunctionLibrary() = default;
    virtual bool Evaluate(Runtime& runtime, std::string_view name) = 0;
};

// ScanPos is on an "@": evaluates the call and splices its result into LineText.
void EvaluateFunction(Runtime& runtime);

}
