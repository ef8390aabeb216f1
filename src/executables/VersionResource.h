#pragma once

#include <string>
#include <string_view>

namespace velmora {

class FileSystem;

// What @VERINFO reports about one file; every field is empty unless it was found.
struct VersionRecord {
    std::string type;
    std::string companyName;
    std::string originalFilename;
    std::string fileVersion;
    std::string productName;
    std::string fileDescription;
    std::string productVersion;
    std::string legalCopyright;
};

// The types other than "NE" and "PE".
inline constexpr std::string_view UnreadableFileType = "**";
inline constexpr std::string_view NoHeaderOffsetType = "??";
inline constexpr std::string_view UnknownHeaderType = "!!";

// Reads the executable type and the version strings from a whole file's bytes. The bytes
// are untrusted: every read is checked against their end, every walk is bounded by their
// size, and nothing larger than them is allocated. Strings of 32-bit programs are UTF-16
// on disk and come back as UTF-8; those of 16-bit programs come back as stored.
VersionRecord ReadVersionInfo(std::string_view file);

// The same for a file by name; "**" as the type when it cannot be read.
VersionRecord ReadVersionInfo(FileSystem& fileSystem, std::string const& path);

}
