#include "platform/posix/PosixProgramStarter.h"

#include "platform/posix/PosixProcessControl.h"
#include "platform/posix/ProcessDescriptor.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string_view>

#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace velmora {

namespace {

// Where a bare name is looked for when PATH is not set.
constexpr char DefaultSearchPath[] = "/usr/local/bin:/usr/bin:/bin";
constexpr char DesktopOpener[] = "xdg-open";
constexpr char PrintCommand[] = "lp";
// The first descriptor a child does not inherit.
constexpr int FirstPrivateDescriptor = 3;
// The exit code of a child ended by signal N is this plus N, as shells report it.
constexpr std::int32_t SignalExitBase = 128;
constexpr std::int32_t UnreadableExitCode = -1;

std::optional<struct stat> FileStatus(std::string const& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return status;
}

bool IsExecutableFile(std::string const& path)
{
    auto status = FileStatus(path);
    return status && S_ISREG(status->st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string CurrentDirectory()
{
    std::string buffer(256, '\0');
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return ".";
        buffer.resize(buffer.size() * 2);
    }
    buffer.resize(std::char_traits<char>::length(buffer.c_str()));
    return buffer;
}

// Relative names are taken from the runtime's current directory, not the child's.
std::string AbsolutePath(std::string const& path)
{
    if (path.starts_with('/'))
        return path;
    return CurrentDirectory() + "/" + path;
}

// A bare name on PATH; an empty entry is the current directory, as for a shell.
std::optional<std::string> SearchPath(std::string const& name)
{
    char const* variable = std::getenv("PATH");
    std::string_view folders = variable ? variable : DefaultSearchPath;
    for (;;) {
        std::size_t end = folders.find(':');
        std::string_view folder = folders.substr(0, end);
        std::string candidate = folder.empty() ? name : std::string(folder) + "/" + name;
        if (IsExecutableFile(candidate))
            return AbsolutePath(candidate);
        if (end == std::string_view::npos)
            return std::nullopt;
        folders.remove_prefix(end + 1);
    }
}

// "https://…", "mailto:…": a scheme of two or more characters before the first colon, so
// that neither a drive letter nor a relative path with a colon in a folder name counts.
bool IsAddress(std::string_view text)
{
    std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon < 2)
        return false;
    if (!std::isalpha(static_cast<unsigned char>(text.front())))
        return false;
    return std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(colon), [](char character) {
        return std::isalnum(static_cast<unsigned char>(character)) || character == '+' || character == '-' || character == '.';
    });
}

// What to execute for a request: the program and its whole argv.
struct Command {
    std::string program;
    std::vector<std::string> arguments;
};

std::optional<Command> HelperCommand(char const* helper, std::string target)
{
    auto program = SearchPath(helper);
    if (!program)
        return std::nullopt;
    return Command { *program, { helper, std::move(target) } };
}

std::optional<Command> OpenCommand(ProgramRequest const& request)
{
    std::string const& file = request.file;
    if (file.empty())
        return std::nullopt;
    if (IsAddress(file))
        return HelperCommand(DesktopOpener, file);
    bool bareName = file.find('/') == std::string::npos;
    if (bareName) {
        if (auto program = SearchPath(file)) {
            Command command { *program, { file } };
            command.arguments.insert(command.arguments.end(), request.arguments.begin(), request.arguments.end());
            return command;
        }
    }
    std::string path = AbsolutePath(file);
    auto status = FileStatus(path);
    if (!status)
        return std::nullopt;
    if (S_ISDIR(status->st_mode))
        return HelperCommand(DesktopOpener, path);
    if (!S_ISREG(status->st_mode))
        return std::nullopt;
    if (::access(path.c_str(), X_OK) == 0) {
        // A program in the current folder runs only by a path, as from a shell.
        if (bareName)
            return std::nullopt;
        Command command { path, { file } };
        command.arguments.insert(command.arguments.end(), request.arguments.begin(), request.arguments.end());
        return command;
    }
    return HelperCommand(DesktopOpener, path);
}

std::optional<Command> CommandFor(ProgramRequest const& request)
{
    switch (request.verb) {
    case ProgramVerb::Open:
        return OpenCommand(request);
    case ProgramVerb::Print: {
        std::string path = AbsolutePath(request.file);
        auto status = FileStatus(path);
        if (IsAddress(request.file) || !status || !S_ISREG(status->st_mode))
            return std::nullopt;
        return HelperCommand(PrintCommand, path);
    }
    case ProgramVerb::Explore: {
        std::string path = AbsolutePath(request.file);
        auto status = FileStatus(path);
        if (IsAddress(request.file) || !status || !S_ISDIR(status->st_mode))
            return std::nullopt;
        return HelperCommand(DesktopOpener, path);
    }
    }
    return std::nullopt;
}

class SpawnSettings {
public:
    SpawnSettings()
    {
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawnattr_init(&attributes);
    }
    ~SpawnSettings()
    {
        ::posix_spawnattr_destroy(&attributes);
        ::posix_spawn_file_actions_destroy(&actions);
    }
    SpawnSettings(SpawnSettings const&) = delete;
    SpawnSettings& operator=(SpawnSettings const&) = delete;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

std::optional<pid_t> Spawn(Command const& command, std::string const& directory)
{
    SpawnSettings settings;
    if (!directory.empty() && ::posix_spawn_file_actions_addchdir_np(&settings.actions, directory.c_str()) != 0)
        return std::nullopt;
    // Whatever the runtime and its libraries opened stays with the runtime.
    if (::posix_spawn_file_actions_addclosefrom_np(&settings.actions, FirstPrivateDescriptor) != 0)
        return std::nullopt;
    // The child starts with no signal blocked and none ignored, whatever the toolkit set.
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    ::posix_spawnattr_setsigmask(&settings.attributes, &none);
    ::posix_spawnattr_setsigdefault(&settings.attributes, &all);
    ::posix_spawnattr_setflags(&settings.attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> argv;
    argv.reserve(command.arguments.size() + 1);
    for (std::string const& argument : command.arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawn(&child, command.program.c_str(), &settings.actions, &settings.attributes, argv.data(), environ) != 0)
        return std::nullopt;
    return child;
}

std::int32_t ExitCodeFromStatus(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return SignalExitBase + WTERMSIG(status);
    return UnreadableExitCode;
}

void SleepMilliseconds(std::int32_t milliseconds)
{
    timespec pause { milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L };
    while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
}

}

PosixProgramStarter::~PosixProgramStarter()
{
    // Children that still run when the runtime ends are left to the system; those that
    // have ended are collected.
    for (auto const& [program, child] : m_waited) {
        if (child.processFile >= 0)
            ::close(child.processFile);
        int status = 0;
        (void)::waitpid(static_cast<pid_t>(program), &status, WNOHANG);
    }
}

std::optional<ProgramId> PosixProgramStarter::Start(ProgramRequest const& request)
{
    auto command = CommandFor(request);
    if (!command)
        return std::nullopt;
    auto child = Spawn(*command, request.directory);
    if (!child)
        return std::nullopt;
    // Set on the running child: posix_spawn has no attribute for it. A refused change
    // (raising priority without the right to) leaves the inherited one.
    if (request.priority != ProcessPriority::Normal)
        (void)::setpriority(PRIO_PROCESS, static_cast<id_t>(*child), PosixProcessControl::NiceValueFor(request.priority));
    if (!request.wait) {
        m_reaper.Adopt(*child);
        return *child;
    }
    m_waited[*child] = WaitedChild { OpenProcessDescriptor(*child) };
    return *child;
}

bool PosixProgramStarter::HasEnded(ProgramId program)
{
    auto process = static_cast<pid_t>(program);
    if (!m_waited.contains(program) && !m_reaper.Holds(process))
        return true;
    // Looked at without collecting it: a waited child's exit code stays for WaitForEnd.
    siginfo_t state {};
    if (::waitid(P_PID, static_cast<id_t>(process), &state, WEXITED | WNOHANG | WNOWAIT) != 0)
        return true;
    return state.si_pid != 0;
}

std::optional<std::int32_t> PosixProgramStarter::WaitForEnd(ProgramId program, std::int32_t milliseconds)
{
    auto found = m_waited.find(program);
    if (found == m_waited.end())
        return UnreadableExitCode;
    auto process = static_cast<pid_t>(program);
    int status = 0;
    pid_t ended = ::waitpid(process, &status, WNOHANG);
    if (ended == 0 && milliseconds > 0) {
        if (found->second.processFile >= 0) {
            pollfd watch { found->second.processFile, POLLIN, 0 };
            (void)::poll(&watch, 1, milliseconds);
        } else {
            // Without a process descriptor: look again each millisecond.
            for (std::int32_t waited = 0; waited < milliseconds && ended == 0; ++waited) {
                SleepMilliseconds(1);
                ended = ::waitpid(process, &status, WNOHANG);
            }
        }
        if (ended == 0)
            ended = ::waitpid(process, &status, WNOHANG);
    }
    if (ended == 0)
        return std::nullopt;
    if (found->second.processFile >= 0)
        ::close(found->second.processFile);
    m_waited.erase(found);
    return ended < 0 ? UnreadableExitCode : ExitCodeFromStatus(status);
}

}
