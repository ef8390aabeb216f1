#pragma once

#include "platform/FileSystem.h"
#include "platform/posix/LeftoverSweeper.h"
#include "platform/posix/SystemCalls.h"

namespace velmora {

class PosixFileSystem final : public FileSystem {
public:
    bool IsFile(std::string const& path) override;
    bool IsStream(std::string const& path) override;
    bool IsExecutable(std::string const& path) override;
    std::string AbsolutePath(std::string const& path) override;
    std::optional<std::string> ReadWholeFile(std::string const& path) override;
    std::unique_ptr<ReadableFile> OpenForReading(std::string const& path) override;
    std::optional<std::string> ReadStream(std::string const& path, std::string& reason) override;
    std::unique_ptr<AppendingFile> OpenForAppending(std::string const& path) override;
    bool WriteFileAtomically(std::string const& path, std::string const& content) override;
    UpdateOutcome UpdateFile(std::string const& path, FileChange const& change) override;
    // The same for a program: a new file is made executable (as the umask allows), a
    // replaced one keeps its permissions and may be run by whoever may read it.
    bool WriteProgramAtomically(std::string const& path, std::string const& content);
    std::string UserSettingsFolder() override;
    bool MakeFolders(std::string const& path) override;

    // The calls a replacing write makes, for tests that make one of them fail.
    SystemCalls& Calls() { return m_calls; }

private:
    bool ReplaceFile(std::string const& path, std::string const& content, bool executable);

    LeftoverSweeper m_sweeper;
    SystemCalls m_calls;
};

}
