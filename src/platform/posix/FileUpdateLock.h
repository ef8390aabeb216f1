#pragma once

#include <string>

namespace velmora {

class SystemCalls;

// Serialises read-change-replace cycles on one file among processes: an exclusive
// advisory lock on ".NAME.lock" beside the file. The lock file is never replaced, so the
// lock outlives every rename of the file itself; it stays in the folder, empty. Taking it
// never waits: a lock another process holds leaves this one Busy, and the caller decides
// how long to try again (a stopped writer, or another user's, may hold it for ever).
class FileUpdateLock {
public:
    // The lock is taken and given back through the adapter's own system-call table.
    FileUpdateLock(SystemCalls& calls, std::string const& folder, std::string const& name);
    ~FileUpdateLock();
    FileUpdateLock(FileUpdateLock const&) = delete;
    FileUpdateLock& operator=(FileUpdateLock const&) = delete;

    bool Held() const { return m_descriptor >= 0; }
    // Another process holds the lock; false also when the lock file could not be made.
    bool Busy() const { return m_busy; }

private:
    SystemCalls& m_calls;
    int m_descriptor { -1 };
    bool m_busy { false };
};

}
