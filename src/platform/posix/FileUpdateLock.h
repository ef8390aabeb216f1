#pragma once

#include <string>

namespace velmora {

// Serialises read-change-replace cycles on one file among processes: an exclusive
// advisory lock on ".NAME.lock" beside the file. The lock file is never replaced, so the
// lock outlives every rename of the file itself; it stays in the folder, empty.
class FileUpdateLock {
public:
    FileUpdateLock(std::string const& folder, std::string const& name);
    ~FileUpdateLock();
    FileUpdateLock(FileUpdateLock const&) = delete;
    FileUpdateLock& operator=(FileUpdateLock const&) = delete;

    // False when the lock file could not be made or locked.
    bool Held() const { return m_descriptor >= 0; }

private:
    int m_descriptor { -1 };
};

}
