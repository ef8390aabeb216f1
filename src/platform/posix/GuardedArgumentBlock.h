#pragma once

#include <cstddef>
#include <string>

namespace velmora {

// The library's copy of the argument block, placed so that its misuse is caught rather
// than left to corrupt the runtime: a mapping of its own with an inaccessible page on
// either side, the block's last byte against the page after it. Writing past the end
// faults at once; what lies before the start within its first page is filled with a
// pattern that Intact checks after the call, and before that the page before faults.
// Being no heap memory, a free() of it stops in libc's checks instead of acting on it.
//
// The mapping is kept from call to call while the block needs as many pages (block sizes
// only grow): a fresh one each call costs its page faults, tens of milliseconds for the
// largest blocks. Every byte of it is written again for each call.
class GuardedArgumentBlock {
public:
    GuardedArgumentBlock() = default;
    ~GuardedArgumentBlock();
    GuardedArgumentBlock(GuardedArgumentBlock const&) = delete;
    GuardedArgumentBlock& operator=(GuardedArgumentBlock const&) = delete;

    // Puts the bytes in place for a call; the block, or null when no mapping could be made.
    char* Hold(std::string const& bytes);
    // Whether the bytes before the block are as Hold put them.
    bool Intact() const;

private:
    void Release();

    void* m_mapping { nullptr };
    std::size_t m_mappingSize { 0 };
    std::size_t m_blockPages { 0 };
    char* m_block { nullptr };
    std::size_t m_leadingRoom { 0 };
};

}
