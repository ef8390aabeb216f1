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

GuardedArgumentBlock::GuardedArgumentBlock(std::string const& bytes)
{
    std::size_t page = PageSize();
    std::size_t blockPages = std::max<std::size_t>(1, (bytes.size() + page - 1) / page);
    std::size_t size = (blockPages + 2) * page;
    void* mapping = ::mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        return;
    m_mapping = mapping;
    m_mappingSize = size;
    char* first = static_cast<char*>(mapping) + page;
    if (::mprotect(first, blockPages * page, PROT_READ | PROT_WRITE) != 0)
        return;
    m_leadingRoom = blockPages * page - bytes.size();
    std::memset(first, GuardPattern, m_leadingRoom);
    m_block = first + m_leadingRoom;
    std::memcpy(m_block, bytes.data(), bytes.size());
}

GuardedArgumentBlock::~GuardedArgumentBlock()
{
    if (m_mapping)
        ::munmap(m_mapping, m_mappingSize);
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
