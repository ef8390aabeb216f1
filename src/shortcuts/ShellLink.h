#pragma once

#include <cstdint>
#include <string>

namespace velmora {

// What a shortcut file (".LNK", the Shell Link binary format) says, as UTF-8 texts. A
// path is kept as the file stores it: one written on Windows keeps its drive letter and
// backslashes.
struct ShellLink {
    // The target: the local path of the link information, else its network share and
    // path, else the relative path.
    std::string target;
    std::string description;
    std::string relativePath;
    std::string workingDirectory;
    std::string arguments;
    std::string iconLocation;
    std::int32_t iconIndex { 0 };
    // How the target's window is shown: 1 normal, 3 maximised, 7 minimised.
    std::uint32_t showCommand { 1 };
    // Virtual key in the low byte, modifier keys in the high byte; 0 for none.
    std::uint16_t hotKey { 0 };

    bool operator==(ShellLink const&) const = default;
};

}
