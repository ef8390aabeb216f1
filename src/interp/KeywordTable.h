#pragma once

#include <string_view>

namespace velmora {

// The 1-based position of the first occurrence of the upper-cased word in a packed
// keyword table, or 0 when it does not occur. An empty word gives 0. Callers decide
// which positions mean something; any other position is "not recognised".
int KeywordPosition(std::string_view table, std::string_view word);

}
