#include "platform/posix/PosixSystemFacts.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/utsname.h>

namespace velmora {

std::string PosixSystemFacts::KernelVersion()
{
    struct utsname names {};
    if (::uname(&names) != 0)
        return "0.0";
    // "6.1.0-18-amd64" gives "6.1".
    unsigned major = 0;
    unsigned minor = 0;
    if (std::sscanf(names.release, "%u.%u", &major, &minor) < 1)
        return "0.0";
    return std::to_string(major) + "." + std::to_string(minor);
}

std::int64_t PosixSystemFacts::AvailableMemoryKiB()
{
    std::FILE* file = std::fopen("/proc/meminfo", "r");
    if (!file)
        return 0;
    char line[256];
    long long kibibytes = 0;
    while (std::fgets(line, sizeof line, file)) {
        if (std::sscanf(line, "MemAvailable: %lld kB", &kibibytes) == 1)
            break;
    }
    std::fclose(file);
    return kibibytes;
}

std::optional<std::string> PosixSystemFacts::EnvironmentVariable(std::string const& name)
{
    if (name.find('\0') != std::string::npos)
        return std::nullopt;
    char const* value = std::getenv(name.c_str());
    if (!value)
        return std::nullopt;
    return std::string(value);
}

std::uint32_t PosixClock::TickCount()
{
    struct timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    auto milliseconds = static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(milliseconds);
}

void PosixClock::Sleep(std::int32_t milliseconds)
{
    if (milliseconds <= 0)
        return;
    struct timespec duration { milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L };
    while (::nanosleep(&duration, &duration) != 0 && errno == EINTR) {
    }
}

}
