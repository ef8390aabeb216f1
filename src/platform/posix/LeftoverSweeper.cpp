#include "platform/posix/LeftoverSweeper.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora {

namespace {

constexpr std::string_view CopyPrefix = ".velmora-copy-";
constexpr std::string_view ReplacementSuffix = ".tmp";
constexpr std::size_t MkstempLetters = 6;

bool AllDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The writer's process id when the name is one of our temporary files, else 0.
pid_t WriterOf(std::string_view name)
{
    std::string_view digits;
    if (name.starts_with(CopyPrefix)) {
        // .velmora-copy-PID-XXXXXX
        std::string_view rest = name.substr(CopyPrefix.size());
        std::size_t dash = rest.find('-');
        if (dash == std::string_view::npos || rest.size() - dash - 1 != MkstempLetters)
            return 0;
        digits = rest.substr(0, dash);
    } else if (name.starts_with('.') && name.ends_with(ReplacementSuffix)) {
        // .NAME.PID-N.tmp with a NAME of at least one character
        std::string_view rest = name.substr(1, name.size() - 1 - ReplacementSuffix.size());
        std::size_t dot = rest.find_last_of('.');
        if (dot == std::string_view::npos || dot == 0)
            return 0;
        std::string_view numbers = rest.substr(dot + 1);
        std::size_t dash = numbers.find('-');
        if (dash == std::string_view::npos || !AllDigits(numbers.substr(dash + 1)))
            return 0;
        digits = numbers.substr(0, dash);
    } else {
        return 0;
    }
    if (!AllDigits(digits))
        return 0;
    pid_t writer = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), writer);
    return error == std::errc {} && end == digits.data() + digits.size() ? writer : 0;
}

bool ProcessIsGone(pid_t process)
{
    return ::kill(process, 0) != 0 && errno == ESRCH;
}

void RemoveIfAbandoned(int folder, std::string const& name)
{
    int descriptor = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return;
    struct stat opened {};
    struct stat named {};
    // Only a regular file of this user that no live writer holds, still under its name.
    if (::fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid()
        && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0
        && ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == opened.st_ino
        && named.st_dev == opened.st_dev)
        (void)::unlinkat(folder, name.c_str(), 0);
    ::close(descriptor);
}

}

std::string LeftoverSweeper::ReplacementPrefix(std::string const& name)
{
    return "." + name + "." + std::to_string(::getpid()) + "-";
}

std::string LeftoverSweeper::CopyPattern()
{
    return std::string(CopyPrefix) + std::to_string(::getpid()) + "-" + std::string(MkstempLetters, 'X');
}

void LeftoverSweeper::HoldWhileWriting(int descriptor)
{
    (void)::flock(descriptor, LOCK_EX | LOCK_NB);
}

void LeftoverSweeper::Sweep(std::string const& folder)
{
    if (!m_swept.insert(folder).second)
        return;
    int folderDescriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderDescriptor < 0)
        return;
    int listing = ::fcntl(folderDescriptor, F_DUPFD_CLOEXEC, 0);
    DIR* entries = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!entries) {
        if (listing >= 0)
            ::close(listing);
        ::close(folderDescriptor);
        return;
    }
    pid_t self = ::getpid();
    while (dirent* entry = ::readdir(entries)) {
        pid_t writer = WriterOf(entry->d_name);
        if (writer > 0 && writer != self && ProcessIsGone(writer))
            RemoveIfAbandoned(folderDescriptor, entry->d_name);
    }
    ::closedir(entries);
    ::close(folderDescriptor);
}

}
