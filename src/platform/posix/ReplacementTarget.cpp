#include "platform/posix/ReplacementTarget.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <iostream>
#include <string_view>
#include <unistd.h>

namespace velmora {

namespace {

// As many links as the system itself follows before it gives up.
constexpr int LinkLimit = 40;

// The descriptor a name for one of the process's own streams stands for, or -1. Writing
// there keeps the stream's position, so "> out.txt" and pipelines both get the text.
int InheritedDescriptor(std::string_view path)
{
    if (path == "/dev/stdout")
        return STDOUT_FILENO;
    if (path == "/dev/stderr")
        return STDERR_FILENO;
    for (std::string_view prefix : { std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/") }) {
        if (!path.starts_with(prefix))
            continue;
        std::string_view digits = path.substr(prefix.size());
        int descriptor = -1;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), descriptor);
        if (error == std::errc {} && end == digits.data() + digits.size() && !digits.empty())
            return descriptor;
    }
    return -1;
}

std::string FolderPart(std::string const& path)
{
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}

ReplacementTarget ReplacementTarget::Find(std::string const& path)
{
    ReplacementTarget target;
    if (path.empty())
        return target;
    if (int descriptor = InheritedDescriptor(path); descriptor >= 0) {
        if (::fstat(descriptor, &target.m_status) == 0 && !S_ISDIR(target.m_status.st_mode)) {
            target.m_kind = Kind::Stream;
            target.m_descriptor = descriptor;
        }
        return target;
    }
    if (::stat(path.c_str(), &target.m_status) == 0) {
        mode_t mode = target.m_status.st_mode;
        if (S_ISREG(mode)) {
            target.m_kind = Kind::Regular;
            char* resolved = ::realpath(path.c_str(), nullptr);
            target.SetPath(resolved ? resolved : path);
            std::free(resolved);
        } else if (S_ISCHR(mode) || S_ISFIFO(mode)) {
            target.m_kind = Kind::Stream;
            target.m_path = path;
        }
        return target;
    }
    if (errno != ENOENT)
        return target;
    // Missing: follow a dangling link to the name it points at.
    std::string current = path;
    for (int step = 0; step < LinkLimit; ++step) {
        struct stat link {};
        if (::lstat(current.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
            target.m_kind = Kind::Missing;
            target.SetPath(current);
            return target;
        }
        std::string destination(static_cast<std::size_t>(link.st_size > 0 ? link.st_size : 4096) + 1, '\0');
        ssize_t length = ::readlink(current.c_str(), destination.data(), destination.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= destination.size())
            return target;
        destination.resize(static_cast<std::size_t>(length));
        current = destination.front() == '/' ? destination : FolderPart(current) + "/" + destination;
    }
    return target;
}

void ReplacementTarget::SetPath(std::string path)
{
    m_path = std::move(path);
    m_folder = FolderPart(m_path);
    std::size_t slash = m_path.find_last_of('/');
    m_name = slash == std::string::npos ? m_path : m_path.substr(slash + 1);
}

bool ReplacementTarget::IsReadOnly() const
{
    if (m_kind != Kind::Regular)
        return false;
    return !(m_status.st_mode & S_IWUSR) || ::access(m_path.c_str(), W_OK) != 0;
}

int ReplacementTarget::OpenStream() const
{
    if (m_kind != Kind::Stream)
        return -1;
    if (m_descriptor >= 0) {
        // What the process wrote there itself comes first.
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        return ::fcntl(m_descriptor, F_DUPFD_CLOEXEC, 0);
    }
    int descriptor = ::open(m_path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return -1;
    int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

}
