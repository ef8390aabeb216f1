#include "platform/posix/PosixSystemFacts.h"

#include "platform/posix/PosixRegionalSettings.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/utsname.h>
#include <unistd.h>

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
    std::FILE* file = std::fopen("/proc/meminfo", "re");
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

std::string PosixSystemFacts::RuntimeFolder()
{
    char path[4096];
    ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return {};
    std::string executable(path, static_cast<std::size_t>(length));
    std::size_t slash = executable.find_last_of('/');
    return slash == 0 ? "/" : executable.substr(0, slash);
}

RegionalSettings PosixSystemFacts::Regional()
{
    return LocaleRegionalSettings();
}

LocalDateTime PosixClock::Now()
{
    time_t now = ::time(nullptr);
    struct tm local {};
    ::localtime_r(&now, &local);
    return { local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec };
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

void PosixClock::SleepUntilWoken(std::int32_t milliseconds)
{
    std::unique_lock lock(m_wakeLock);
    if (milliseconds > 0)
        m_wakeSignal.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_woken; });
    m_woken = false;
}

void PosixClock::Wake()
{
    {
        std::lock_guard lock(m_wakeLock);
        m_woken = true;
    }
    m_wakeSignal.notify_all();
}

}
