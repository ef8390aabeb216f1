#pragma once

#include "shortcuts/ShellLink.h"

#include <optional>
#include <string>

namespace velmora {

// Writes a shortcut file's bytes: the header, the target as the local path of the link
// information (ANSI and Unicode), then the texts that are not empty in Unicode. Nothing
// when the link cannot be stored: a target with a NUL, or a text longer than 65535 UTF-16
// units.
class ShellLinkWriter {
public:
    static std::optional<std::string> Write(ShellLink const& link);
};

}
