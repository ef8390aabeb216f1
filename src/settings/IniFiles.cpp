#include "settings/IniFiles.h"

#include "interp/Commands.h"
#include "interp/ErrorCodes.h"
#include "interp/FunctionEntry.h"
#include "interp/KeywordTable.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "interp/WaitLoop.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Ports.h"
#include "settings/IniDocument.h"
#include "settings/IniState.h"

#include <cstdint>
#include <string_view>

namespace velmora {

namespace {

constexpr auto IniFileKeywords = ListKeywords("OPENWRITE", { "OPEN", "WRITE" });
enum IniFileKeyword { KeywordOpen = IniFileKeywords.At("OPEN"), KeywordWrite = IniFileKeywords.At("WRITE") };
constexpr std::string_view DefaultSection = "Default";
// Another writer's update takes milliseconds; one that takes longer has stopped.
constexpr std::uint32_t LongestWaitForOtherWriter = 5000;
constexpr std::int32_t RetryMilliseconds = 2;

bool HasFolder(std::string const& name)
{
    return name.find('/') != std::string::npos;
}

// Scripts that name no INI file share the default one, each in its own sections.
std::string EffectiveSection(Runtime& runtime, std::string const& section)
{
    IniState const& ini = IniStateOf(runtime);
    return ini.defaultInUse ? ini.sectionPrefix + "\\" + section : section;
}

// False when the name could never be read back, the file cannot be read, or it may not be
// replaced; the old file then stays as it was. Another writer's update is waited for, with
// the dialog's events handled meanwhile, but not for ever: a writer that was stopped, or
// another user's in a shared folder, may hold the file as long as it likes.
bool WriteValue(Runtime& runtime, std::string const& name, std::string const& section, std::string const& key, std::string const& value)
{
    if (!IsWritableIniName(section, key))
        return false;
    FileSystem& fileSystem = runtime.ports.fileSystem;
    if (!HasFolder(name)) {
        std::string folder = fileSystem.UserSettingsFolder();
        if (!folder.empty())
            (void)fileSystem.MakeFolders(folder);
    }
    std::string path = IniFilePath(fileSystem, name);
    auto change = [&](std::optional<std::string> const& old) -> std::optional<std::string> {
        std::string updated = WriteIniValue(old.value_or(std::string {}), section, key, value);
        if (old && updated == *old)
            return std::nullopt;
        return updated;
    };
    using Outcome = FileSystem::UpdateOutcome;
    Clock& clock = runtime.ports.clock;
    std::uint32_t start = clock.TickCount();
    Outcome outcome = fileSystem.UpdateFile(path, change);
    // Tried again every few milliseconds rather than every wait cycle, so that a writer
    // among busy ones gets its turn.
    while (outcome == Outcome::Busy && static_cast<std::uint32_t>(clock.TickCount() - start) < LongestWaitForOtherWriter) {
        PacedWait(runtime, RetryMilliseconds);
        outcome = fileSystem.UpdateFile(path, change);
    }
    return outcome == Outcome::Done;
}

}

std::string IniFilePath(FileSystem& fileSystem, std::string const& name)
{
    if (HasFolder(name))
        return name;
    std::string folder = fileSystem.UserSettingsFolder();
    return folder.empty() ? name : folder + "/" + name;
}

void IniFileCommand(Runtime& runtime, CommandEntry const&)
{
    std::string word = RequiredArgument(runtime);
    switch (LookupSubKeyword(runtime, word, IniFileKeywords.table)) {
    case KeywordOpen: {
        std::string file = RequiredArgument(runtime);
        if (runtime.ErrorCode != ErrorNone)
            return;
        IniStateOf(runtime).fileName = std::move(file);
        IniStateOf(runtime).defaultInUse = false;
        break;
    }
    case KeywordWrite: {
        std::string section = ArgumentOrDefault(runtime, DefaultSection);
        std::string key = RequiredArgument(runtime);
        std::string value = NextArgument(runtime);
        if (runtime.ErrorCode != ErrorNone)
            return;
        // Like the file commands' refusals, a refused write only clears the flag.
        if (!WriteValue(runtime, IniStateOf(runtime).fileName, EffectiveSection(runtime, section), key, value))
            runtime.SuccessFlag = false;
        break;
    }
    default:
        if (runtime.ErrorCode == ErrorNone)
            FailLine(runtime, ErrorUnknownSubCommand);
    }
}

void IniReadFunction(Runtime& runtime, FunctionEntry const&)
{
    std::string section = FunctionArgumentOrDefault(runtime, DefaultSection);
    std::string key = NextFunctionArgument(runtime);
    std::string defaultText = NextFunctionArgument(runtime);
    if (key.empty()) {
        FailLine(runtime, ErrorFunctionArgumentMissing);
        runtime.FunctionResult.clear();
        return;
    }
    FileSystem& fileSystem = runtime.ports.fileSystem;
    std::string path = IniFilePath(fileSystem, IniStateOf(runtime).fileName);
    std::optional<std::string> value;
    if (fileSystem.IsFile(path)) {
        if (auto content = fileSystem.ReadWholeFile(path))
            value = ReadIniValue(*content, EffectiveSection(runtime, section), key);
    }
    runtime.FunctionResult = value ? std::move(*value) : std::move(defaultText);
}

TableWords IniFileSubCommandWords()
{
    return IniFileKeywords.Words();
}

}
