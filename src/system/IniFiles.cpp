#include "system/IniFiles.h"

#include "interp/Commands.h"
#include "interp/ErrorCodes.h"
#include "interp/FunctionEntry.h"
#include "interp/KeywordTable.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "platform/FileSystem.h"
#include "platform/Ports.h"
#include "system/IniDocument.h"
#include "system/IniState.h"

#include <string_view>

namespace velmora {

namespace {

constexpr auto IniFileKeywords = ListKeywords("OPENWRITE", { "OPEN", "WRITE" });
enum IniFileKeyword { KeywordOpen = IniFileKeywords.At("OPEN"), KeywordWrite = IniFileKeywords.At("WRITE") };
constexpr std::string_view DefaultSection = "Default";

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
// replaced; the old file then stays as it was.
bool WriteValue(FileSystem& fileSystem, std::string const& name, std::string const& section, std::string const& key, std::string const& value)
{
    if (!IsWritableIniName(section, key))
        return false;
    if (!HasFolder(name)) {
        std::string folder = fileSystem.UserSettingsFolder();
        if (!folder.empty())
            (void)fileSystem.MakeFolders(folder);
    }
    return fileSystem.UpdateFile(IniFilePath(fileSystem, name), [&](std::optional<std::string> const& old) -> std::optional<std::string> {
        std::string updated = WriteIniValue(old.value_or(std::string {}), section, key, value);
        if (old && updated == *old)
            return std::nullopt;
        return updated;
    });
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
        if (!WriteValue(runtime.ports.fileSystem, IniStateOf(runtime).fileName, EffectiveSection(runtime, section), key, value))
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
