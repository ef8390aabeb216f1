#pragma once

#include <map>
#include <mutex>
#include <set>
#include <thread>

#include <sys/types.h>

namespace velmora {

// Collects the children nobody waits for as they end, so that none lingers as a zombie
// whatever the script does meanwhile. One thread for all of them, started with the
// first child: it sleeps in poll() on a process descriptor per child and wakes when one
// ends or a child is added. Children without a descriptor (an old kernel, or too many
// descriptors in use) are looked at on a short round instead. Only the children handed
// over are ever collected: a child someone waits for keeps its exit code for them.
class ChildReaper {
public:
    ChildReaper() = default;
    // Stops the thread; children still running are left to the system when the
    // runtime exits.
    ~ChildReaper();
    ChildReaper(ChildReaper const&) = delete;
    ChildReaper& operator=(ChildReaper const&) = delete;

    // Collects this child once it has ended.
    void Adopt(pid_t child);
    // True while an adopted child has not been collected.
    bool Holds(pid_t child) const;

private:
    // A child and its process descriptor (-1: none, it is looked at on every round).
    using Children = std::map<pid_t, int>;

    void StartThread();
    void Wake();
    void Run();
    // Collects the children that have ended: every one, or those whose descriptor was
    // readable and those without one.
    void CollectEnded(std::set<int> const& readable, bool everyone);
    // Closes the child's descriptor and drops it; the next child.
    Children::iterator Forget(Children::iterator child);

    mutable std::mutex m_lock;
    Children m_children;
    int m_descriptorsInUse { 0 };
    bool m_stopping { false };
    // The thread's wake-up: a pipe whose read end is among the descriptors it polls.
    int m_wakeRead { -1 };
    int m_wakeWrite { -1 };
    std::thread m_thread;
};

}
