#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// Lines of a plain-text script: split at LF, CR LF or CR; a line end at the very end
// makes no extra line; a first line starting with "#!" is kept as an empty line so that
// line numbers stay right. A UTF-8 byte-order mark at the start (editors write one) is
// not part of the first line.
std::vector<std::string> SplitScriptText(std::string_view content);

// The lines of a text: split at LF, CR LF or CR; a line end at the very end makes no extra line.
std::vector<std::string> SplitLines(std::string_view content);

}
