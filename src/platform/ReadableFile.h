#pragma once

#include <cstddef>
#include <cstdint>

namespace velmora {

// A file opened for reading at any position, such as a program that carries a script.
class ReadableFile {
public:
    virtual ~ReadableFile() = default;

    virtual std::uint64_t Size() const = 0;
    // Reads up to length bytes from offset; returns how many were read, fewer at the end
    // of the file or after a read error.
    virtual std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t length) = 0;
};

}
