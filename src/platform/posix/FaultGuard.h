#pragma once

namespace velmora {

// Runs a call into a foreign library and catches the faults it raises (SIGSEGV, SIGBUS,
// SIGFPE, SIGILL, and SIGABRT raised by this process) on this thread, on a stack of its
// own so that an overflowed stack is caught too, and any C++ exception that leaves it.
// The handlers are in place only during the call; the ones before, and the thread's
// signal mask, are put back after it. False when the call ended in a fault or an
// exception: whatever the library was doing was cut off, and its state is unknown.
//
// The call must not own C++ objects with destructors across the foreign code: a fault
// leaves its frames without unwinding them.
bool CallCatchingFaults(void (*call)(void* context), void* context);

}
