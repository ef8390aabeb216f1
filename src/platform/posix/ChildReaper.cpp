#include "platform/posix/ChildReaper.h"

#include "platform/posix/ProcessDescriptor.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <set>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velmora {

namespace {

// How often children without a process descriptor are looked at.
constexpr int RoundMilliseconds = 100;
// Process descriptors the reaper holds at most: the rest of the descriptor table stays
// for the script's own files however many children run.
constexpr int MostDescriptors = 256;

// True once the child has been collected, or when it can no longer be (it is no child
// of this process).
bool Collect(pid_t child)
{
    int status = 0;
    pid_t ended = ::waitpid(child, &status, WNOHANG);
    return ended == child || (ended < 0 && errno != EINTR);
}

void PauseRound()
{
    timespec pause { 0, static_cast<long>(RoundMilliseconds) * 1000000L };
    while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
}

}

ChildReaper::~ChildReaper()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_stopping = true;
    }
    if (m_thread.joinable()) {
        Wake();
        m_thread.join();
    }
    for (auto const& [child, descriptor] : m_children) {
        (void)Collect(child);
        if (descriptor >= 0)
            ::close(descriptor);
    }
    if (m_wakeRead >= 0)
        ::close(m_wakeRead);
    if (m_wakeWrite >= 0)
        ::close(m_wakeWrite);
}

void ChildReaper::Adopt(pid_t child)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        int descriptor = m_descriptorsInUse < MostDescriptors ? OpenProcessDescriptor(child) : -1;
        if (descriptor >= 0)
            ++m_descriptorsInUse;
        m_children[child] = descriptor;
    }
    if (!m_thread.joinable())
        StartThread();
    if (m_thread.joinable()) {
        Wake();
        return;
    }
    // No thread to spare: whoever has ended by now is collected at each new start.
    CollectEnded({}, true);
}

bool ChildReaper::Holds(pid_t child) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_children.contains(child);
}

void ChildReaper::StartThread()
{
    int ends[2];
    if (m_wakeRead < 0) {
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        m_wakeRead = ends[0];
        m_wakeWrite = ends[1];
    }
    // The thread takes no signal: they stay with the thread that runs the script.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &previous);
    try {
        m_thread = std::thread([this] { Run(); });
    } catch (std::system_error const&) {
    }
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

void ChildReaper::Wake()
{
    char signal = 1;
    // A full pipe already holds a wake-up.
    (void)!::write(m_wakeWrite, &signal, 1);
}

void ChildReaper::Run()
{
    std::vector<pollfd> watched;
    for (;;) {
        bool roundNeeded = false;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (m_stopping)
                return;
            watched.assign(1, pollfd { m_wakeRead, POLLIN, 0 });
            for (auto const& [child, descriptor] : m_children) {
                if (descriptor >= 0)
                    watched.push_back(pollfd { descriptor, POLLIN, 0 });
                else
                    roundNeeded = true;
            }
        }
        int ready = ::poll(watched.data(), watched.size(), roundNeeded ? RoundMilliseconds : -1);
        if (ready < 0 && errno != EINTR) {
            // Cannot wait on the descriptors: every child is looked at on a round.
            PauseRound();
            CollectEnded({}, true);
            continue;
        }
        if (watched.front().revents != 0) {
            char drained[64];
            while (::read(m_wakeRead, drained, sizeof drained) > 0) {
            }
        }
        std::set<int> readable;
        for (std::size_t index = 1; index < watched.size(); ++index) {
            if (watched[index].revents != 0)
                readable.insert(watched[index].fd);
        }
        CollectEnded(readable, false);
    }
}

void ChildReaper::CollectEnded(std::set<int> const& readable, bool everyone)
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (auto child = m_children.begin(); child != m_children.end();) {
        bool worthAsking = everyone || child->second < 0 || readable.contains(child->second);
        child = worthAsking && Collect(child->first) ? Forget(child) : std::next(child);
    }
}

ChildReaper::Children::iterator ChildReaper::Forget(Children::iterator child)
{
    if (child->second >= 0) {
        ::close(child->second);
        --m_descriptorsInUse;
    }
    return m_children.erase(child);
}

}
