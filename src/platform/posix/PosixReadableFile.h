#pragma once

#include "platform/ReadableFile.h"

#include <memory>
#include <string>

namespace velmora {

// A regular file read with pread; the descriptor is closed with the object.
class PosixReadableFile final : public ReadableFile {
public:
    // Nothing for a file that cannot be opened or is not a regular file (a pipe or a
    // device has no end to read back from).
    static std::unique_ptr<PosixReadableFile> Open(std::string const& path);
    ~PosixReadableFile() override;

    PosixReadableFile(PosixReadableFile const&) = delete;
    PosixReadableFile& operator=(PosixReadableFile const&) = delete;

    std::uint64_t Size() const override { return m_size; }
    std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t length) override;

private:
    PosixReadableFile(int descriptor, std::uint64_t size)
        : m_descriptor(descriptor)
        , m_size(size)
    {
    }

    int m_descriptor;
    std::uint64_t m_size;
};

}
