#include "platform/posix/ExtensionLoadTrial.h"

#include "platform/posix/ProcessDescriptor.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <dlfcn.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velmora {

namespace {

// Load-time code that takes longer is given the benefit of the doubt: the load goes ahead
// in the runtime, as it would without a trial.
constexpr int TrialMilliseconds = 10000;
constexpr int LoadedStatus = 0;
constexpr int NotLoadedStatus = 1;

[[noreturn]] void RunTrial(std::string const& file, int flags)
{
    // A fault is the answer here, not something to keep a core file of.
    rlimit noCore {};
    ::setrlimit(RLIMIT_CORE, &noCore);
    for (int signal : { SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT })
        ::signal(signal, SIG_DFL);
    void* handle = ::dlopen(file.c_str(), flags);
    ::_exit(handle ? LoadedStatus : NotLoadedStatus);
}

// Waits for the child's end within the trial's time; false when it is still running.
bool EndsInTime(pid_t child)
{
    int processFile = OpenProcessDescriptor(child);
    if (processFile < 0)
        return true;  // no way to wait with a bound: waited for without one
    pollfd watch { processFile, POLLIN, 0 };
    int ready;
    do {
        ready = ::poll(&watch, 1, TrialMilliseconds);
    } while (ready < 0 && errno == EINTR);
    ::close(processFile);
    return ready != 0;
}

// The ended child's status; false when it cannot be had.
bool Reap(pid_t child, int& status)
{
    pid_t ended;
    do {
        ended = ::waitpid(child, &status, 0);
    } while (ended < 0 && errno == EINTR);
    return ended == child;
}

}

LoadTrialOutcome TryLoadInChild(std::string const& file, int flags)
{
    // What waits in the output buffers would be written a second time by the copy.
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child < 0)
        return LoadTrialOutcome::Undecided;
    if (child == 0)
        RunTrial(file, flags);
    int status = 0;
    if (!EndsInTime(child)) {
        ::kill(child, SIGKILL);
        Reap(child, status);
        return LoadTrialOutcome::Undecided;
    }
    if (!Reap(child, status))
        return LoadTrialOutcome::Undecided;
    return WIFEXITED(status) && WEXITSTATUS(status) == LoadedStatus ? LoadTrialOutcome::Loads : LoadTrialOutcome::Fails;
}

}
