#pragma once

#include "shortcuts/ShellLink.h"

#include <optional>
#include <string_view>

namespace velmora {

// Reads a shortcut file's bytes, as Windows or this runtime wrote them. Nothing for bytes
// that are not a shortcut: a wrong header, or a size or offset that points outside the
// bytes or its own part. Every read is checked; no size field is trusted.
class ShellLinkReader {
public:
    static std::optional<ShellLink> Read(std::string_view bytes);
};

}
