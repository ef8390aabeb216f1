#pragma once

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
};

}
