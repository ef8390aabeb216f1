#include "platform/posix/GuardedArgumentBlock.h"

#include <algorithm>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace velmora {

namespace {

// Read as the size word of a heap chunk, these bytes say "not mapped, main heap, size
// not a multiple of 16": libc's free() refuses that (and aborts) before it touches
// anything, whatever it makes of the block's address.
constexpr unsigned char GuardPattern = 0xA9;

std::size_t PageSize()
{
    long size = ::sysconf(_SC_PAGESIZE);
    return size > 0 ? static_cast<std::size_t>(size) : 4096;
}

}

GuardedArgumentBlock::~GuardedArgumentBlock()
{
    Release();
}

void GuardedArgumentBlock::Release()
{
    if (m_mapping)
        ::munmap(m_mapping, m_mappingSize);
    m_mapping = nullptr;
    m_mappingSize = 0;
    m_blockPages = 0;
    m_block = nullptr;
}

char* GuardedArgumentBlock::Hold(std::string const& bytes)
{
    std::size_t page = PageSize();
    std::size_t blockPages = std::max<std::size_t>(1, (bytes.size() + page - 1) / page);
    if (blockPages != m_blockPages) {
        Release();
        std::size_t size = (blockPages + 2) * page;
        void* mapping = ::mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapping == MAP_FAILED)
            return nullptr;
        m_mapping = mapping;
        m_mappingSize = size;
        if (::mprotect(static_cast<char*>(mapping) + page, blockPages * page, PROT_READ | PROT_WRITE) != 0) {
            Release();
            return nullptr;
        }
        m_blockPages = blockPages;
    }
    char* first = static_cast<char*>(m_mapping) + page;
    m_leadingRoom = blockPages * page - bytes.size();
    std::memset(first, GuardPattern, m_leadingRoom);
    m_block = first + m_leadingRoom;
    std::memcpy(m_block, bytes.data(), bytes.size());
    return m_block;
}

bool GuardedArgumentBlock::Intact() const
{
    if (!m_block)
        return false;
    char const* first = m_block - m_leadingRoom;
    char const* end = m_block;
    return std::all_of(first, end, [](char byte) { return static_cast<unsigned char>(byte) == GuardPattern; });
}

}
