#include "platform/posix/PosixSystemFacts.h"

#include "platform/posix/PosixRegionalSettings.h"

#include <cerrno>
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

}
