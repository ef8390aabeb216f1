#pragma once

#include <string_view>

namespace velmora {

// Writes every byte to the descriptor, going on after interrupted and short writes; false
// when the system refuses part of it.
bool WriteAll(int descriptor, std::string_view bytes);

}
