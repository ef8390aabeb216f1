// A library for the extension tests: what it announces comes from EXTERNAL's parameter,
// and the first argument of each call says what to do. It shows the runtime's argument
// blocks byte for byte, reports any status, faults on request and raises events.
//
// Parameter: "NAME ARGUMENTS BUFFER"; NAME "-" announces an empty name, "null" none,
// "segv" faults and "throw" throws in Init.

#include <velmora/extension.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <signal.h>
#include <stdexcept>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

namespace {

std::string g_name;
std::string g_parameter;
std::int32_t g_bufferSize = 0;
std::uintptr_t g_window = 0;
velmora_event_callback g_raise = nullptr;
std::string g_commandBlock;
std::string g_result;
std::int32_t g_nextStatus = 0;
bool g_faultInStatus = false;
bool g_throwInStatus = false;

std::string Hex(char const* block, std::int32_t size)
{
    std::string text;
    char pair[3];
    for (std::int32_t index = 0; index < size; ++index) {
        std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(block[index]));
        text += pair;
    }
    return text;
}

// The strings of the block after the first: what a call asked for.
char const* SecondString(char const* block)
{
    return block + std::strlen(block) + 1;
}

// Deep enough for any stack; the work after the call keeps it from becoming a loop.
int volatile g_depthLimit = 1 << 30;
int Recurse(int depth)
{
    char volatile frame[4096];
    frame[0] = static_cast<char>(depth);
    if (depth < g_depthLimit)
        frame[1] = static_cast<char>(Recurse(depth + 1));
    return frame[0] + frame[1];
}

// libc's own free(), as a library calls it in a runtime built without a sanitizer (a
// sanitizer's free would report the misuse itself and end the process).
void LibcFree(void* memory)
{
    void* libc = ::dlopen("libc.so.6", RTLD_LAZY | RTLD_NOLOAD);
    auto release = reinterpret_cast<void (*)(void*)>(::dlsym(libc, "free"));
    release(memory);
}

// Misuses of the kind named, the block's or the process's; false for an unknown word.
bool Fault(std::string const& kind, char* block)
{
    if (kind == "overrun") {
        std::memset(block + g_bufferSize, 'o', 16);
    } else if (kind == "underrun") {
        std::memset(block - 64, 'u', 64);
    } else if (kind == "free") {
        LibcFree(block);
    } else if (kind == "abort") {
        std::abort();
    } else if (kind == "throw") {
        throw std::runtime_error("thrown by the probe");
    } else if (kind == "segv") {
        *static_cast<int volatile*>(nullptr) = 1;
    } else if (kind == "fpe") {
        // Both unknown to the compiler, so that it divides and does not compare.
        int volatile one = 1;
        int volatile zero = 0;
        int volatile quotient = one / zero;
        (void)quotient;
    } else if (kind == "ill") {
        __builtin_trap();
    } else if (kind == "bus") {
        // Reading a mapped page past the end of its (empty) file.
        char name[] = "/tmp/velmora-probe-XXXXXX";
        int descriptor = ::mkstemp(name);
        ::unlink(name);
        auto* page = static_cast<char volatile*>(::mmap(nullptr, 4096, PROT_READ, MAP_SHARED, descriptor, 0));
        char volatile value = page[0];
        (void)value;
    } else if (kind == "stack") {
        Recurse(1);
    } else {
        return false;
    }
    return true;
}

// Library teardown: the runtime gives no notice. Declared after the texts above, so it
// goes before them: it joins the raising thread. (A C++ library that uses the standard
// library is often never unloaded before the process ends: the record of unloading is
// unloaded.c's.)
struct Lifetime {
    std::thread raiser;

    void JoinRaiser()
    {
        if (raiser.joinable())
            raiser.join();
    }
    ~Lifetime()
    {
        JoinRaiser();
    }
} g_lifetime;

}

extern "C" {

const char* Init(uintptr_t application_window, velmora_event_callback event_callback, const char* parameter,
                 int32_t* argument_count, int32_t* buffer_size)
{
    char name[64] = "";
    int arguments = 0;
    int buffer = 0;
    std::sscanf(parameter, "%63s %d %d", name, &arguments, &buffer);
    *argument_count = arguments;
    *buffer_size = buffer;
    g_bufferSize = buffer;
    g_window = application_window;
    g_raise = event_callback;
    g_parameter = parameter;
    if (std::strcmp(name, "null") == 0)
        return nullptr;
    if (std::strcmp(name, "segv") == 0 || std::strcmp(name, "throw") == 0)
        Fault(name, nullptr);
    g_name = std::strcmp(name, "-") == 0 ? "" : name;
    return g_name.c_str();
}

int32_t CommandProc(char* argument_block)
{
    g_commandBlock = Hex(argument_block, g_bufferSize);
    std::string action = argument_block;
    if (action == "status")
        return static_cast<int32_t>(std::atoi(SecondString(argument_block)));
    if (action == "raise") {
        g_raise(SecondString(argument_block));
        return 0;
    }
    if (action == "raise-later") {
        // From a thread of the library's own, after the script has gone to wait.
        g_lifetime.JoinRaiser();
        std::string text = SecondString(argument_block);
        g_lifetime.raiser = std::thread([text] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            g_raise(text.c_str());
        });
        return 0;
    }
    if (action == "mask") {
        // Every signal blocked, and the call returns as if all went well.
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, nullptr);
        return 0;
    }
    if (action == "write") {
        // The block is the library's to write on.
        std::memset(argument_block, 'x', static_cast<std::size_t>(g_bufferSize));
        return 0;
    }
    Fault(action, argument_block);
    return 0;
}

const char* FuncProc(char* argument_block)
{
    std::string action = argument_block;
    g_nextStatus = 0;
    if (action == "block") {
        g_result = Hex(argument_block, g_bufferSize);
    } else if (action == "last") {
        g_result = g_commandBlock;
    } else if (action == "status") {
        g_nextStatus = static_cast<int32_t>(std::atoi(SecondString(argument_block)));
        g_result = "answer";
    } else if (action == "window") {
        g_result = std::to_string(g_window);
    } else if (action == "param") {
        g_result = g_parameter;
    } else if (action == "none") {
        return nullptr;
    } else if (action == "masked") {
        // Whether SIGTERM is blocked now, as the runtime left it.
        sigset_t mask;
        pthread_sigmask(SIG_BLOCK, nullptr, &mask);
        g_result = sigismember(&mask, SIGTERM) ? "blocked" : "open";
    } else if (action == "stfault") {
        g_faultInStatus = true;
        g_result = "lost";
    } else if (action == "stthrow") {
        g_throwInStatus = true;
        g_result = "lost";
    } else if (!Fault(action, argument_block)) {
        g_result = action;
    }
    return g_result.c_str();
}

int32_t StatProc(void)
{
    if (g_faultInStatus) {
        g_faultInStatus = false;
        Fault("segv", nullptr);
    }
    if (g_throwInStatus) {
        g_throwInStatus = false;
        Fault("throw", nullptr);
    }
    return g_nextStatus;
}
}
