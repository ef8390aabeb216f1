#pragma once

#include <string>
#include <string_view>

namespace velmora {

// The first icon of a Windows program, 32-bit or 16-bit, given the whole file's bytes, as
// the bytes of a standalone .ico file: the first icon group in the order the program
// stores its groups, with every image it names copied as stored. Empty when the program
// has no icon group or anything about it is inconsistent: a missing or cut image, a bad
// header, images that together would be larger than the file. The bytes are untrusted:
// every read is checked against their end, every walk is bounded by their size, and the
// result is never larger than its directory plus bytes taken from the file.
std::string FirstProgramIcon(std::string_view file);

}
