#pragma once

#include <string>
#include <string_view>

namespace velmora {

// Script bytes on their way to the screen or the system: sequences that form valid UTF-8
// stay UTF-8, every other byte is read as Windows-1252. The result is UTF-8.
std::string BytesToUtf8(std::string_view bytes);

}
