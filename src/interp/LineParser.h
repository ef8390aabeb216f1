#pragma once

#include "interp/ArgumentTree.h"

#include <memory>
#include <string_view>

namespace velmora {

class Runtime;

// The first argument of a line from a 0-based position, parsed the way the scanner would
// expand it, or null when its meaning depends on rewriting the line: a call without its
// parentheses, a name that selects no function whose reading is known to be free of side
// effects, a quote left open inside a call, calls nested very deeply.
std::unique_ptr<ParsedLine> ParseFirstArgument(Runtime& runtime, std::string_view line, std::size_t position);

}
