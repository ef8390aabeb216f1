#pragma once

#include "platform/FileManager.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

class Runtime;

// What a script asks of directory entries: attribute letters R H S D A, and F name,
// L shortcut target, Z size, T time, "*" sub-folders.
struct FileSelection {
    std::uint32_t mask { 0 };
    bool name { false };
    bool link { false };
    bool size { false };
    bool time { false };
    bool subfolders { false };
};

FileSelection ParseFileLetters(std::string_view letters);

// The fields of one entry joined with the field separator; empty when the selection's
// attributes exclude it.
std::string FormatFileEntry(Runtime& runtime, std::string const& folder, DirectoryEntry const& entry, FileSelection const& selection);

// "*" any run of characters, "?" any one character; the rest compares as written. A mask
// that ends in ".*" or "." also takes names without an extension, as "*.*" takes every name.
bool MatchesWildcard(std::string_view name, std::string_view pattern);

// Name parts on "/": the folder part (up to and including the last "/"), the name without
// the folder, and its extension from the last "." on.
std::string FolderPart(std::string_view path);
std::string NamePart(std::string_view path);
std::string ExtensionOf(std::string_view name);

}
