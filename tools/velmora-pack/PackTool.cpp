#include "velmora-pack/PackTool.h"

#include "interp/FixedTexts.h"
#include "host/PayloadFormat.h"
#include "host/ScriptPayload.h"
#include "interp/ScriptText.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/PosixReadableFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <ostream>
#include <sys/stat.h>

namespace velmora::packtool {

namespace {

std::string UsageText()
{
    return "usage: velmora-pack SCRIPT -o PROGRAM [--runtime PATH]\n"
           "       velmora-pack --help | --version\n"
           "\n"
           "Writes PROGRAM: a copy of the Velmora runtime that runs SCRIPT, with every\n"
           "argument passed on to the script as %1 to %9.\n"
           "\n"
           "  -o, --output PROGRAM  the program to write (replaced only when complete)\n"
           "  --runtime PATH        the runtime to copy (default: velmora beside velmora-pack)\n";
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
            output << "velmora-pack " << VersionText << "\n";
            return ExitSuccess;
        }
        if (argument == "-o" || argument == "--output") {
            if (!value(request.outputPath, outputGiven))
                return usageError(argument + " needs a file name");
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
    if (std::string problem = Pack(request); !problem.empty()) {
        errors << "velmora-pack: " << problem << "\n";
        return ExitRefused;
    }
    return ExitSuccess;
}

}
