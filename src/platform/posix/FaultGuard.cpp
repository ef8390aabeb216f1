#include "platform/posix/FaultGuard.h"

#include <csetjmp>
#include <csignal>
#include <cstddef>
#include <memory>
#include <pthread.h>
#include <unistd.h>

namespace velmora {

namespace {

// SIGABRT too: abort() in a library, and libc's own checks (a free() of memory that is not
// the heap's) end in it.
constexpr int CaughtSignals[] = { SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT };
constexpr std::size_t CaughtSignalCount = sizeof CaughtSignals / sizeof CaughtSignals[0];
// Room for the handler, which does little more than jump back.
constexpr std::size_t HandlerStackSize = 256 * 1024;

// A signal handler has no context argument: where to jump back to lives with the thread,
// and what the handlers were before lives with the process, as the handlers themselves do.
thread_local sigjmp_buf* t_faultTarget = nullptr;
struct sigaction g_previousActions[CaughtSignalCount];

// An abort is the call's when this process raised it; one sent by another process is not.
bool RaisedByTheCall(int signal, siginfo_t const* info)
{
    return signal != SIGABRT || info->si_pid == ::getpid();
}

void OnFault(int signal, siginfo_t* info, void*)
{
    sigjmp_buf* target = t_faultTarget;
    if (target && RaisedByTheCall(signal, info))
        siglongjmp(*target, signal);
    // Another thread faulted while this one guards a call, or the signal came from
    // outside: it is not ours. With the previous handler back, the faulting instruction
    // runs again and meets it; a sent signal is sent again and met once this one returns.
    for (std::size_t index = 0; index < CaughtSignalCount; ++index) {
        if (CaughtSignals[index] == signal)
            ::sigaction(signal, &g_previousActions[index], nullptr);
    }
    if (info->si_code <= 0)
        ::raise(signal);
}

}

bool CallCatchingFaults(void (*call)(void* context), void* context)
{
    auto handlerStack = std::make_unique<char[]>(HandlerStackSize);
    stack_t ownStack {};
    ownStack.ss_sp = handlerStack.get();
    ownStack.ss_size = HandlerStackSize;
    stack_t previousStack {};
    bool stackSet = ::sigaltstack(&ownStack, &previousStack) == 0;

    struct sigaction action {};
    action.sa_sigaction = OnFault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    ::sigemptyset(&action.sa_mask);
    struct sigaction replaced[CaughtSignalCount];
    for (std::size_t index = 0; index < CaughtSignalCount; ++index) {
        ::sigaction(CaughtSignals[index], &action, &replaced[index]);
        g_previousActions[index] = replaced[index];
    }

    // A library may block signals and return: SIGTERM would then no longer end the run.
    sigset_t maskBefore;
    ::pthread_sigmask(SIG_SETMASK, nullptr, &maskBefore);

    sigjmp_buf target;
    sigjmp_buf* outerTarget = t_faultTarget;
    volatile bool completed = false;
    // Saving the signal mask: the jump out of the handler unblocks the signal again.
    if (sigsetjmp(target, 1) == 0) {
        t_faultTarget = &target;
        // An exception out of the library fails the call too: nothing above would catch
        // it, and it would pass this guard with its handlers still in place.
        try {
            call(context);
            completed = true;
        } catch (...) {
        }
    }
    t_faultTarget = outerTarget;
    ::pthread_sigmask(SIG_SETMASK, &maskBefore, nullptr);

    for (std::size_t index = 0; index < CaughtSignalCount; ++index)
        ::sigaction(CaughtSignals[index], &replaced[index], nullptr);
    if (stackSet) {
        // A disabled stack before is put back disabled; sigaltstack refuses a size then.
        if (previousStack.ss_flags & SS_DISABLE) {
            stack_t disabled {};
            disabled.ss_flags = SS_DISABLE;
            ::sigaltstack(&disabled, nullptr);
        } else {
            ::sigaltstack(&previousStack, nullptr);
        }
    }
    return completed;
}

}
