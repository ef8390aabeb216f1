#include "velmora-pack/PackTool.h"

#include "BuildInfo.h"
#include "host/CommandLine.h"
#include "interp/FixedTexts.h"
#include "host/PayloadFormat.h"
#include "host/ScriptPayload.h"
#include "interp/ScriptText.h"
#include "platform/posix/ModuleFiles.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/PosixModuleLoader.h"
#include "platform/posix/PosixReadableFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <ostream>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace velmora::packtool {

namespace {

std::string UsageText()
{
    return "usage: velmora-pack SCRIPT -o PROGRAM [--runtime PATH] [--bundle]\n"
           "       velmora-pack --help | --version\n"
           "\n"
           "Writes PROGRAM: a copy of the Velmora runtime that runs SCRIPT, with every\n"
           "argument passed on to the script as %1 to %9.\n"
           "\n"
           "  -o, --output PROGRAM  the program to write (replaced only when complete)\n"
           "  --runtime PATH        the runtime to copy (default: velmora beside velmora-pack)\n"
           "  --bundle              also copy every module the runtime may load beside\n"
           "                        PROGRAM (velmora-qt.so, velmora-x11.so and the sound\n"
           "                        and D-Bus modules where this build has them), for\n"
           "                        machines without Velmora installed\n"
           "\n"
           "PROGRAM may not be named velmora or qzrun (in any case, with or without .exe):\n"
           "under those names the runtime reads options instead of running its script.\n";
}

std::string Describe(int error)
{
    return error ? std::string(": ") + std::strerror(error) : std::string {};
}

// The same file, also when reached through links or under another spelling.
bool SameFile(std::string const& first, std::string const& second)
{
    struct stat a {};
    struct stat b {};
    if (::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0)
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    std::error_code error;
    return std::filesystem::weakly_canonical(first, error) == std::filesystem::weakly_canonical(second, error);
}

// Runs a program with standard input empty, unattended (no box can wait for a person);
// its standard output and error together go to `output`. The exit status, or -1 when it
// could not be started or did not exit normally.
int RunAndCapture(std::vector<std::string> const& command, std::string& output)
{
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    std::vector<std::string> environment { "VELMORA_HEADLESS=1" };
    for (char** variable = environ; *variable; ++variable) {
        std::string_view entry = *variable;
        if (!entry.starts_with("VELMORA_HEADLESS=") && !entry.starts_with("VELMORA_ROBOT=") && !entry.starts_with("VELMORA_TRANSCRIPT="))
            environment.emplace_back(entry);
    }
    auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> list;
        for (std::string& text : texts)
            list.push_back(text.data());
        list.push_back(nullptr);
        return list;
    };
    std::vector<std::string> arguments = command;
    std::vector<char*> argumentList = pointers(arguments);
    std::vector<char*> environmentList = pointers(environment);
    pid_t child = 0;
    int started = ::posix_spawn(&child, arguments.front().c_str(), &actions, nullptr, argumentList.data(), environmentList.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (started != 0) {
        ::close(pipeEnds[0]);
        return -1;
    }
    char buffer[4096];
    for (;;) {
        ssize_t count = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        output.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

constexpr char CheckOption[] = "--check";
constexpr char ModuleNeeds[] = "The program also needs, where it runs: the Qt 6 Widgets libraries (Debian:\n"
                               "libqt6widgets6, with libqt6svg6 for .svg icons) and a display, for its boxes and\n"
                               "dialogs; a script that shows nothing needs neither. Other programs' windows need\n"
                               "Xlib and XTest (libx11-6, libxtst6), sounds need SDL2_mixer (libsdl2-mixer-2.0-0),\n"
                               "EXITWIN needs libdbus-1-3.\n";

// Where the runtime to copy will look for its modules, from where it really lies.
std::vector<std::filesystem::path> ModuleFolders(PackRequest const& request)
{
    std::error_code error;
    std::filesystem::path runtime = std::filesystem::weakly_canonical(std::filesystem::absolute(request.runtimePath, error), error);
    return PosixModuleLoader::FoldersFor(error ? std::filesystem::path(request.runtimePath) : runtime);
}

// The module files --bundle cannot find, with where it looked; empty when it finds them all.
std::string MissingModules(PackRequest const& request)
{
    std::string missing;
    for (char const* moduleFile : modulefiles::Built) {
        if (ModuleSource(request, moduleFile).empty())
            missing += (missing.empty() ? "" : ", ") + std::string(moduleFile);
    }
    if (missing.empty())
        return {};
    std::string looked;
    for (auto const& folder : ModuleFolders(request))
        looked += (looked.empty() ? "" : ", ") + folder.lexically_normal().string();
    return "cannot find the module " + missing + " (looked in " + looked + ")";
}

}

std::string CheckWarning(PackRequest const& request)
{
    // Under any other name the runtime would run as a packed program, not read options.
    if (!IsRuntimeName(request.runtimePath))
        return {};
    std::string usage;
    if (RunAndCapture({ request.runtimePath, "--help" }, usage) != 0 || usage.find(CheckOption) == std::string::npos)
        return {};
    std::string complaint;
    if (RunAndCapture({ request.runtimePath, CheckOption, request.scriptPath }, complaint) == 0)
        return {};
    return request.scriptPath + " does not pass velmora " + CheckOption + " (packed all the same):\n" + complaint;
}

std::string ModuleSource(PackRequest const& request, char const* moduleFileName)
{
    PosixFileSystem fileSystem;
    for (auto const& folder : ModuleFolders(request)) {
        auto candidate = (folder / moduleFileName).lexically_normal();
        if (fileSystem.IsFile(candidate.string()))
            return candidate.string();
    }
    return {};
}

// Copies one module beside the program; an empty source copies nothing.
std::string CopyModule(PackRequest const& request, std::string const& source, char const* moduleFileName, std::ostream& output)
{
    PosixFileSystem fileSystem;
    errno = 0;
    auto module = source.empty() ? std::nullopt : fileSystem.ReadWholeFile(source);
    if (!module)
        return std::string("cannot read the module ") + moduleFileName + (source.empty() ? std::string {} : " at " + source) + Describe(errno);
    std::filesystem::path target = std::filesystem::path(request.outputPath).parent_path() / moduleFileName;
    if (SameFile(source, target.string())) {
        output << "The module " << source << " is already beside the program.\n";
        return {};
    }
    errno = 0;
    if (!fileSystem.WriteProgramAtomically(target.string(), *module))
        return "cannot write " + target.string() + Describe(errno);
    output << "Copied the module to " << target.string() << "; ship it in the same folder as the program.\n";
    return {};
}

std::string BundleModules(PackRequest const& request, std::ostream& output)
{
    for (char const* moduleFile : modulefiles::Built) {
        if (std::string problem = CopyModule(request, ModuleSource(request, moduleFile), moduleFile, output); !problem.empty())
            return problem;
    }
    output << ModuleNeeds;
    return {};
}

std::string PackingDate()
{
    std::time_t now = std::time(nullptr);
    if (char const* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch) {
        char* end = nullptr;
        long long seconds = std::strtoll(epoch, &end, 10);
        if (end && *end == '\0' && seconds >= 0)
            now = static_cast<std::time_t>(seconds);
    }
    std::tm utc {};
    ::gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::string Pack(PackRequest const& request)
{
    PosixFileSystem fileSystem;
    errno = 0;
    auto script = fileSystem.ReadWholeFile(request.scriptPath);
    if (!script)
        return "cannot read the script " + request.scriptPath + Describe(errno);
    std::vector<std::string> lines = SplitScriptText(*script);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (lines[index].find('\0') != std::string::npos)
            return "line " + std::to_string(index + 1) + " of " + request.scriptPath
                + " holds a NUL byte, which ends a line in a packed script";
    }
    std::uint64_t textSize = 0;
    for (std::string const& line : lines)
        textSize += line.size() + 1;
    if (textSize + payload::HeaderSize + 2 * payload::BlockHeaderSize > std::numeric_limits<std::uint32_t>::max())
        return "the script " + request.scriptPath + " is too large to pack (the limit is 4 GiB)";

    errno = 0;
    auto runtimeFile = PosixReadableFile::Open(request.runtimePath);
    if (!runtimeFile)
        return "cannot read the runtime " + request.runtimePath + Describe(errno);
    // Only a header of ours counts: the runtime's own last bytes may look like a length.
    if (auto header = ReadPayloadHeader(*runtimeFile); header && header->starts_with(payload::Magic))
        return "the runtime " + request.runtimePath + " already carries a script; pack onto the runtime itself";
    auto runtime = fileSystem.ReadWholeFile(request.runtimePath);
    if (!runtime)
        return "cannot read the runtime " + request.runtimePath + Describe(errno);

    if (IsRuntimeName(request.outputPath))
        return "the output " + request.outputPath
            + " has the runtime's own name, under which the program would read options instead of running its script; choose another name";
    if (SameFile(request.outputPath, request.runtimePath))
        return "the output " + request.outputPath + " is the runtime itself; choose another name";
    if (SameFile(request.outputPath, request.scriptPath))
        return "the output " + request.outputPath + " is the script itself; choose another name";

    std::string packer = "velmora-pack " + std::string(VersionText.substr(0, VersionText.find(' ')));
    std::string program = std::move(*runtime) + BuildPayload(lines, request.packingDate, packer);
    errno = 0;
    if (!fileSystem.WriteProgramAtomically(request.outputPath, program))
        return "cannot write " + request.outputPath + Describe(errno);
    return {};
}

int Run(std::vector<std::string> const& arguments, std::string const& ownPath, std::ostream& output, std::ostream& errors)
{
    PackRequest request;
    auto usageError = [&errors](std::string const& message) {
        errors << "velmora-pack: " << message << "\n" << UsageText();
        return ExitUsage;
    };
    bool outputGiven = false;
    bool runtimeGiven = false;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        std::string const& argument = arguments[index];
        auto value = [&](std::string& target, bool& given) {
            if (index + 1 >= arguments.size())
                return false;
            target = arguments[++index];
            given = true;
            return true;
        };
        if (argument == "--help") {
            output << UsageText();
            return ExitSuccess;
        }
        if (argument == "--version") {
            output << "velmora-pack " << BuildDescription << "\n" << CopyrightNotice << "\n" << LicenceNotice << "\n";
            return ExitSuccess;
        }
        if (argument == "-o" || argument == "--output") {
            if (!value(request.outputPath, outputGiven))
                return usageError(argument + " needs a file name");
        } else if (argument == "--bundle") {
            request.bundle = true;
        } else if (argument == "--runtime") {
            if (!value(request.runtimePath, runtimeGiven))
                return usageError("--runtime needs a file name");
        } else if (argument.starts_with("-") && argument != "-") {
            return usageError("unknown option " + argument);
        } else if (request.scriptPath.empty()) {
            request.scriptPath = argument;
        } else {
            return usageError("one script at a time: " + argument);
        }
    }
    if (request.scriptPath.empty())
        return usageError("no script given");
    if (!outputGiven || request.outputPath.empty())
        return usageError("no output given (-o PROGRAM)");
    if (!runtimeGiven)
        request.runtimePath = (std::filesystem::path(ownPath).parent_path() / RuntimeName).string();
    request.packingDate = PackingDate();
    if (std::string warning = CheckWarning(request); !warning.empty())
        errors << "velmora-pack: warning: " << warning;
    // Refused before anything is written: a bundle without a module is no bundle.
    if (std::string missing = request.bundle ? MissingModules(request) : std::string {}; !missing.empty()) {
        errors << "velmora-pack: --bundle: " << missing << "\n";
        return ExitRefused;
    }
    std::string problem = Pack(request);
    if (problem.empty() && request.bundle)
        problem = BundleModules(request, output);
    if (!problem.empty()) {
        errors << "velmora-pack: " << problem << "\n";
        return ExitRefused;
    }
    return ExitSuccess;
}

}
