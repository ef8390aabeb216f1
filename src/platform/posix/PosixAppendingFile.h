#pragma once

#include "platform/AppendingFile.h"

#include <memory>
#include <string>

namespace velmora {

// A file opened with O_APPEND and written with write(2); the descriptor is closed with the
// object.
class PosixAppendingFile final : public AppendingFile {
public:
    // Made when missing; nothing when it cannot be opened for writing.
    static std::unique_ptr<PosixAppendingFile> Open(std::string const& path);
    ~PosixAppendingFile() override;

    PosixAppendingFile(PosixAppendingFile const&) = delete;
    PosixAppendingFile& operator=(PosixAppendingFile const&) = delete;

    bool Append(std::string_view bytes) override;

private:
    explicit PosixAppendingFile(int descriptor)
        : m_descriptor(descriptor)
    {
    }

    int m_descriptor;
};

}
