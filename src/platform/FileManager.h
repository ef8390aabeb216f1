#pragma once

#include "platform/LocalDateTime.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

// What tells one file or folder from another whatever names lead to it: the volume and
// the file's number there.
struct FileIdentity {
    std::uint64_t volume { 0 };
    std::uint64_t file { 0 };

    auto operator<=>(FileIdentity const&) const = default;
};

struct DirectoryEntry {
    std::string name;
    // Of what the name leads to (a link followed); nothing when the system cannot tell.
    std::optional<FileIdentity> identity;
    std::uint64_t size { 0 };
    std::uint32_t attributes { 0 };
    LocalDateTime lastWrite;
};

enum class VolumeType { Removable, Fixed, Network, CdRom, Ram };

struct VolumeInformation {
    std::string label;
    std::uint64_t freeBytes { 0 };   // available to this user
    std::uint64_t totalBytes { 0 };
    std::optional<VolumeType> type;  // nothing when it cannot be told
};

// File attribute bits as scripts know them.
enum FileAttribute : std::uint32_t {
    AttributeReadOnly = 1,
    AttributeHidden = 2,
    AttributeSystem = 4,
    AttributeDirectory = 16,
    AttributeArchive = 32,
};

// Files, folders and volumes. Every operation answers whether the system did it.
class FileManager {
public:
    virtual ~FileManager() = default;

    // Never leaves a half-written target behind; with failIfExists an existing target
    // is kept and the copy fails.
    virtual bool CopyFile(std::string const& source, std::string const& target, bool failIfExists) = 0;
    // Renames or moves a file or folder; fails when the target exists.
    virtual bool MoveFile(std::string const& source, std::string const& target) = 0;
    virtual bool DeleteFile(std::string const& path) = 0;

    virtual std::optional<LocalDateTime> LastWriteTime(std::string const& path) = 0;
    virtual bool SetLastWriteTime(std::string const& path, LocalDateTime const& time) = 0;
    virtual bool CanOpenForWriting(std::string const& path) = 0;

    virtual std::optional<std::uint32_t> Attributes(std::string const& path) = 0;
    virtual bool SetAttributes(std::string const& path, std::uint32_t attributes) = 0;

    // Fails when the folder exists already or its parent is missing.
    virtual bool CreateDirectory(std::string const& path) = 0;
    virtual bool ChangeDirectory(std::string const& path) = 0;
    virtual bool RemoveDirectory(std::string const& path) = 0;
    virtual std::string CurrentDirectory() = 0;

    // The entries of a folder in the order the system gives them, "." and ".." left out;
    // nothing when the folder cannot be read.
    virtual std::optional<std::vector<DirectoryEntry>> ListDirectory(std::string const& folder) = 0;
    // The identity of what the path leads to (links followed; the current folder for an
    // empty path), or nothing.
    virtual std::optional<FileIdentity> Identity(std::string const& path) = 0;
    // The absolute form of an existing path, or nothing.
    virtual std::optional<std::string> ExistingAbsolutePath(std::string const& path) = 0;

    // The volume that holds the path.
    virtual std::optional<VolumeInformation> Volume(std::string const& path) = 0;

    // Why the operation just refused was refused, in the system's words; asked right
    // after it, before any other. Empty when the system gives no reason.
    virtual std::string FailureReason() { return {}; }
};

}
