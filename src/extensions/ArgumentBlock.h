#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace velmora {

// The bytes an extension call hands the library: bufferSize bytes holding the arguments
// one after another, each ended by a NUL. It reads argumentCount arguments (at least
// one) unless the block fills up first; an argument that does not fit is cut so that its
// NUL still does. Unused bytes are NUL. bufferSize must be at least 1.
std::string BuildArgumentBlock(std::int32_t bufferSize, std::int32_t argumentCount, std::function<std::string()> const& nextArgument);

}
