#pragma once

#include <cstddef>
#include <string>

namespace velmora {

// The library's copy of an argument block, placed so that its misuse is caught rather
// than left to corrupt the runtime: a mapping of its own with an inaccessible page on
// either side, the block's last byte against the page after it. Writing past the end
// faults at once; what lies before the start within its first page is filled with a
// pattern that Intact checks after the call, and before that the page before faults.
// Being no heap memory, a free() of it stops in libc's checks instead of acting on it.
class GuardedArgumentBlock {
public:
    explicit GuardedArgumentBlock(std::string const& bytes);
    ~GuardedArgumentBlock();
    GuardedArgumentBlock(GuardedArgumentBlock const&) = delete;
    GuardedArgumentBlock& operator=(GuardedArgumentBlock const&) = delete;

    // The block; null when no mapping could be made.
    char* Data() const { return m_block; }
    // Whether the bytes before the block are as they were put there.
    bool Intact() const;

private:
    void* m_mapping { nullptr };
    std::size_t m_mappingSize { 0 };
    char* m_block { nullptr };
    std::size_t m_leadingRoom { 0 };
};

}
