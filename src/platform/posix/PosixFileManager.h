#pragma once

#include "platform/FileManager.h"
#include "platform/posix/LeftoverSweeper.h"
#include "platform/posix/SystemCalls.h"

#include <string>

namespace velmora {

// Attributes: read-only is the owner's write permission; hidden, system and archive live
// in the user.DOSATTRIB extended attribute (as text "0x..", the convention Samba and Wine
// read); a name starting with "." is hidden too.
class PosixFileManager final : public FileManager {
public:
    // The mount table tells volume types and labels; a volume it does not list gets its
    // type from the file system's number, and no label.
    explicit PosixFileManager(std::string mountTable = "/proc/self/mountinfo") : m_mountTable(std::move(mountTable)) {}

    bool CopyFile(std::string const& source, std::string const& target, bool failIfExists) override;
    bool MoveFile(std::string const& source, std::string const& target) override;
    bool DeleteFile(std::string const& path) override;
    std::optional<LocalDateTime> LastWriteTime(std::string const& path) override;
    bool SetLastWriteTime(std::string const& path, LocalDateTime const& time) override;
    bool CanOpenForWriting(std::string const& path) override;
    std::optional<std::uint32_t> Attributes(std::string const& path) override;
    bool SetAttributes(std::string const& path, std::uint32_t attributes) override;
    bool CreateDirectory(std::string const& path) override;
    bool ChangeDirectory(std::string const& path) override;
    bool RemoveDirectory(std::string const& path) override;
    std::string CurrentDirectory() override;
    std::optional<std::vector<DirectoryEntry>> ListDirectory(std::string const& folder) override;
    std::optional<FileIdentity> Identity(std::string const& path) override;
    std::optional<std::string> ExistingAbsolutePath(std::string const& path) override;
    std::optional<VolumeInformation> Volume(std::string const& path) override;
    std::string FailureReason() override;

    // The calls a copy makes, for tests that make one of them fail.
    SystemCalls& Calls() { return m_calls; }

private:
    std::string m_mountTable;
    LeftoverSweeper m_sweeper;
    SystemCalls m_calls;
};

}
