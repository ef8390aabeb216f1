#include "system/IniFiles.h"

#include "functions/BuiltinFunctions.h"
#include "interp/Commands.h"
#include "interp/ErrorCodes.h"
#include "interp/KeywordTable.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "platform/FileSystem.h"
#include "platform/Ports.h"
#include "system/IniDocument.h"

#include <string_view>

namespace velmora {

namespace {

constexpr std::string_view IniFileKeywordTable = "OPENWRITE";
enum IniFileKeyword { KeywordOpen = KeywordAt(IniFileKeywordTable, "OPEN"), KeywordWrite = KeywordAt(IniFileKeywordTable, "WRITE") };
constexpr std::string_view DefaultSection = "Default";

bool HasFolder(std::string const& name)
{
    return name.find('/') != std::string::npos;
}

// Scripts that name no INI file share the default one, each in its own sections.
std::string EffectiveSection(Runtime const& runtime, std::string const& section)
{
    return runtime.DefaultIniInUse ? runtime.IniSectionPrefix + "\\" + section : section;
}

// Profile writes report nothing, so a failure here is silent; the old file stays intact.
void WriteValue(FileSystem& fileSystem, std::string const& name, std::string const& section, std::string const& key, std::string const& value)
{
    if (!HasFolder(name)) {
        std::string folder = fileSystem.UserSettingsFolder();
        if (!folder.empty())
            (void)fileSystem.MakeFolders(folder);
    }
    std::string path = IniFilePath(fileSystem, name);
    std::string content;
    bool exists = fileSystem.IsFile(path);
    if (exists) {
        auto old = fileSystem.ReadWholeFile(path);
        // A file that exists but cannot be read must not be replaced by one value.
        if (!old)
            return;
        content = std::move(*old);
    }
    std::string updated = WriteIniValue(content, section, key, value);
    if (exists && updated == content)
        return;
    (void)fileSystem.WriteFileAtomically(path, updated);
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
    switch (LookupSubKeyword(runtime, word, IniFileKeywordTable)) {
    case KeywordOpen: {
        std::string file = RequiredArgument(runtime);
        if (runtime.ErrorCode != ErrorNone)
            return;
        runtime.IniFileName = std::move(file);
        runtime.DefaultIniInUse = false;
        break;
    }
    case KeywordWrite: {
        std::string section = ArgumentOrDefault(runtime, DefaultSection);
        std::string key = RequiredArgument(runtime);
        std::string value = NextArgument(runtime);
        if (runtime.ErrorCode != ErrorNone)
            return;
        WriteValue(runtime.ports.fileSystem, runtime.IniFileName, EffectiveSection(runtime, section), key, value);
        break;
    }
    default:
        if (runtime.ErrorCode == ErrorNone)
            runtime.ErrorCode = ErrorUnknownSubCommand;
    }
}

void IniReadFunction(Runtime& runtime, FunctionEntry const&)
{
    std::string section = FunctionArgumentOrDefault(runtime, DefaultSection);
    std::string key = NextFunctionArgument(runtime);
    std::string defaultText = NextFunctionArgument(runtime);
    if (key.empty()) {
        runtime.ErrorCode = ErrorFunctionArgumentMissing;
        runtime.FunctionResult.clear();
        return;
    }
    FileSystem& fileSystem = runtime.ports.fileSystem;
    std::string path = IniFilePath(fileSystem, runtime.IniFileName);
    std::optional<std::string> value;
    if (fileSystem.IsFile(path)) {
        if (auto content = fileSystem.ReadWholeFile(path))
            value = ReadIniValue(*content, EffectiveSection(runtime, section), key);
    }
    runtime.FunctionResult = value ? std::move(*value) : std::move(defaultText);
}

}
