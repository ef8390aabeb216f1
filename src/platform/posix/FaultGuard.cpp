#include "platform/posix/FaultGuard.h"

#include <csetjmp>
#include <csignal>
#include <cstddef>
#include <memory>

namespace velmora {

namespace {

constexpr int CaughtSignals[] = { SIGSEGV, SIGBUS, SIGFPE, SIGILL };
constexpr std::size_t CaughtSignalCount = sizeof CaughtSignals / sizeof CaughtSignals[0];
// Room for the handler, which does little more than jump back.
constexpr std::size_t HandlerStackSize = 256 * 1024;

// A signal handler has no context argument: where to jump back to lives with the thread,
// and what the handlers were before lives with the process, as the handlers themselves do.
thread_local sigjmp_buf* t_faultTarget = nullptr;
struct sigaction g_previousActions[CaughtSignalCount];

void OnFault(int signal, siginfo_t*, void*)
{
    if (sigjmp_buf* target = t_faultTarget)
        siglongjmp(*target, signal);
    // Another thread faulted while this one guards a call: the fault is not ours. With
    // the previous handler back, the faulting instruction runs again and meets it.
    for (std::size_t index = 0; index < CaughtSignalCount; ++index) {
        if (CaughtSignals[index] == signal)
            ::sigaction(signal, &g_previousActions[index], nullptr);
    }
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

    sigjmp_buf target;
    sigjmp_buf* outerTarget = t_faultTarget;
    volatile bool completed = false;
    // Saving the signal mask: the jump out of the handler unblocks the signal again.
    if (sigsetjmp(target, 1) == 0) {
        t_faultTarget = &target;
        call(context);
        completed = true;
    }
    t_faultTarget = outerTarget;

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
