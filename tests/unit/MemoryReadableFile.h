#pragma once

#include "platform/ReadableFile.h"

#include <algorithm>
#include <string>

namespace velmora::testing {

// A file in memory that counts the bytes read from it, to show what a reader touched.
class MemoryReadableFile final : public ReadableFile {
public:
    explicit MemoryReadableFile(std::string content)
        : m_content(std::move(content))
    {
    }
    std::uint64_t Size() const override { return m_content.size(); }
    std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t length) override
    {
        if (offset >= m_content.size())
            return 0;
        std::size_t count = std::min<std::uint64_t>(length, m_content.size() - offset);
        std::copy_n(m_content.data() + offset, count, buffer);
        bytesRead += count;
        return count;
    }
    std::uint64_t bytesRead { 0 };

private:
    std::string m_content;
};

}
