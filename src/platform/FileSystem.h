#pragma once

#include "platform/ReadableFile.h"

#include <memory>
#include <optional>
#include <string>

namespace velmora {

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // True for an existing file that is not a folder.
    virtual bool IsFile(std::string const& path) = 0;
    // The absolute, normalised form of a path; relative paths start at the current folder.
    virtual std::string AbsolutePath(std::string const& path) = 0;
    // The whole content, or nothing when the file cannot be read.
    virtual std::optional<std::string> ReadWholeFile(std::string const& path) = 0;
    // A regular file opened for reading at any position; nothing when it cannot be opened.
    virtual std::unique_ptr<ReadableFile> OpenForReading(std::string const& path) = 0;
    // Reads to its end a source that need not be a regular file: a pipe, a terminal, or
    // standard input named "-". Nothing when it cannot be read, with the system's reason.
    virtual std::optional<std::string> ReadStream(std::string const& path, std::string& reason) = 0;
    // Replaces the file's content in one step: on failure the old file is left as it was.
    virtual bool WriteFileAtomically(std::string const& path, std::string const& content) = 0;
    // The folder for the user's settings files (not made here); empty when there is none.
    virtual std::string UserSettingsFolder() = 0;
    // Makes the folder and any missing parents; true when it exists afterwards.
    virtual bool MakeFolders(std::string const& path) = 0;
};

}
