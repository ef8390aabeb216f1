#pragma once

#include "platform/AppendingFile.h"
#include "platform/ReadableFile.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace velmora {

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // True for an existing file that is not a folder.
    virtual bool IsFile(std::string const& path) = 0;
    // True for a file this user may run as a program (its executable bit).
    virtual bool IsExecutable(std::string const& path) = 0;
    // True for a pipe, socket, terminal or other device: what goes there is read or
    // written once, in order, as by a shell pipeline.
    virtual bool IsStream(std::string const& path) = 0;
    // The absolute, normalised form of a path; relative paths start at the current folder.
    virtual std::string AbsolutePath(std::string const& path) = 0;
    // The whole content, or nothing when the file cannot be read.
    virtual std::optional<std::string> ReadWholeFile(std::string const& path) = 0;
    // A regular file opened for reading at any position; nothing when it cannot be opened.
    virtual std::unique_ptr<ReadableFile> OpenForReading(std::string const& path) = 0;
    // Reads to its end a source that need not be a regular file: a pipe, a terminal, or
    // standard input named "-". Nothing when it cannot be read, with the system's reason.
    virtual std::optional<std::string> ReadStream(std::string const& path, std::string& reason) = 0;
    // A file written only at its end, made when missing; nothing when it cannot be opened.
    virtual std::unique_ptr<AppendingFile> OpenForAppending(std::string const& path) = 0;
    // Replaces the file's content in one step: on failure the old file is left as it was.
    // A read-only file is kept (false); a link's target is replaced and the link stays; a
    // pipe, terminal or other character device is written into, never replaced.
    virtual bool WriteFileAtomically(std::string const& path, std::string const& content) = 0;
    // The new content for a file's old content (nothing for a missing file); nothing
    // leaves the file as it is.
    using FileChange = std::function<std::optional<std::string>(std::optional<std::string> const& old)>;
    enum class UpdateOutcome { Done, Failed, Busy };
    // Reads, changes and replaces a regular file as one step among processes that update
    // it the same way, so that no completed update is undone by another. Failed when the
    // file cannot be read or replaced (read-only, not a regular file); no change is Done.
    // Never waits: while another process is updating the file the answer is Busy, with
    // nothing read or changed, and the caller may try again.
    virtual UpdateOutcome UpdateFile(std::string const& path, FileChange const& change) = 0;
    // The folder for the user's settings files (not made here); empty when there is none.
    virtual std::string UserSettingsFolder() = 0;
    // Makes the folder and any missing parents; true when it exists afterwards.
    virtual bool MakeFolders(std::string const& path) = 0;
};

}
