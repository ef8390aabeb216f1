#pragma once

#include "platform/FileSystem.h"

namespace velmora {

class PosixFileSystem final : public FileSystem {
public:
    bool IsFile(std::string const& path) override;
    std::string AbsolutePath(std::string const& path) override;
    std::optional<std::string> ReadWholeFile(std::string const& path) override;
    bool WriteFileAtomically(std::string const& path, std::string const& content) override;
    std::string UserSettingsFolder() override;
    bool MakeFolders(std::string const& path) override;
};

}
