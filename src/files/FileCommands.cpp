#include "files/FileCommands.h"

#include "interp/FunctionEntry.h"
#include "interp/Conversions.h"
#include "interp/ErrorCodes.h"
#include "interp/KeywordTable.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "interp/Text.h"
#include "platform/Clock.h"
#include "platform/FileManager.h"
#include "platform/Ports.h"
#include "files/DateTexts.h"

#include <vector>


namespace velmora {

namespace {

constexpr auto FileOperations = ListKeywords("COPYRENAMEDELETESETDATESETATTR", { "COPY", "RENAME", "DELETE", "SETDATE", "SETATTR" });
enum FileOperation {
    FileCopy = FileOperations.At("COPY"),
    FileRename = FileOperations.At("RENAME"),
    FileDelete = FileOperations.At("DELETE"),
    FileSetDate = FileOperations.At("SETDATE"),
    FileSetAttributes = FileOperations.At("SETATTR"),
};

constexpr auto DirectoryOperations = ListKeywords("CREATECHANGEDELETE", { "CREATE", "CHANGE", "DELETE" });
enum DirectoryOperation {
    DirectoryCreate = DirectoryOperations.At("CREATE"),
    DirectoryChange = DirectoryOperations.At("CHANGE"),
    DirectoryDelete = DirectoryOperations.At("DELETE"),
};

// Only these years fit the file-date form that time stamps are set in.
constexpr int FirstFileYear = 1980;
constexpr int LastFileYear = 2099;

void SetUnknownSubCommand(Runtime& runtime)
{
    if (runtime.ErrorCode == ErrorNone)
        FailLine(runtime, ErrorUnknownSubCommand);
}

void SetDate(Runtime& runtime, std::string const& file)
{
    FileManager& files = runtime.ports.fileManager;
    auto old = files.LastWriteTime(file);
    if (!old || !files.CanOpenForWriting(file)) {
        runtime.SuccessFlag = false;
        return;
    }
    runtime.SuccessFlag = true;
    LocalDateTime stamp = *old;
    if (auto time = ParseRegionalTime(NextArgument(runtime), runtime.Regional()))
        stamp.hour = time->hour, stamp.minute = time->minute, stamp.second = time->second;
    if (auto date = ParseRegionalDate(NextArgument(runtime), runtime.Regional(), runtime.ports.clock.Now().year))
        stamp.year = date->year, stamp.month = date->month, stamp.day = date->day;
    if (stamp.year < FirstFileYear || stamp.year > LastFileYear) {
        runtime.SuccessFlag = false;
        runtime.failureReason = std::string(FileYearOutOfRangeDetail);
        return;
    }
    // File dates count seconds in twos.
    stamp.second -= stamp.second % 2;
    runtime.SuccessFlag = files.SetLastWriteTime(file, stamp);
}

void SetAttributes(Runtime& runtime, std::string const& file)
{
    FileManager& files = runtime.ports.fileManager;
    auto current = files.Attributes(file);
    if (!current) {
        runtime.SuccessFlag = false;
        return;
    }
    std::uint32_t attributes = *current;
    bool adding = true;
    for (char letter : UpperCase(NextArgument(runtime))) {
        std::uint32_t bit = 0;
        switch (letter) {
        case '+':
            adding = true;
            continue;
        case '-':
            adding = false;
            continue;
        case 'A':
            bit = AttributeArchive;
            break;
        case 'H':
            bit = AttributeHidden;
            break;
        case 'R':
            bit = AttributeReadOnly;
            break;
        case 'S':
            bit = AttributeSystem;
            break;
        default:
            // The walk goes on, and the attributes are still written.
            FailLine(runtime, ErrorInvalidValue);
            continue;
        }
        attributes = adding ? (attributes | bit) : (attributes & ~bit);
    }
    runtime.SuccessFlag = files.SetAttributes(file, attributes);
}

// Makes the folder after its missing parents, from the root down, and notes each folder it
// made, outermost first.
bool CreateMissingFolders(FileManager& files, std::string const& path, std::vector<std::string>& made)
{
    if (!files.CreateDirectory(path)) {
        std::size_t slash = path.find_last_of('/');
        if (slash == std::string::npos || slash == 0)
            return false;
        CreateMissingFolders(files, path.substr(0, slash), made);
        if (!files.CreateDirectory(path))
            return false;
    }
    made.push_back(path);
    return true;
}

std::string VolumeTypeWord(VolumeType type)
{
    switch (type) {
    case VolumeType::Removable:
        return "Removable";
    case VolumeType::Fixed:
        return "Fixed";
    case VolumeType::Network:
        return "Network";
    case VolumeType::CdRom:
        return "CD-ROM";
    case VolumeType::Ram:
        return "RAM";
    }
    return {};
}

}

void FileCommand(Runtime& runtime, CommandEntry const&)
{
    std::string word = RequiredArgument(runtime);
    std::string file = RequiredArgument(runtime);
    if (runtime.ErrorCode != ErrorNone)
        return;
    FileManager& files = runtime.ports.fileManager;
    switch (LookupSubKeyword(runtime, word, FileOperations.table)) {
    case FileCopy: {
        std::string target = RequiredArgument(runtime);
        if (runtime.ErrorCode != ErrorNone)
            return;
        bool failIfExists = EqualIgnoringCase(NextArgument(runtime), "WARNOVERWRITE");
        runtime.SuccessFlag = files.CopyFile(file, target, failIfExists);
        break;
    }
    case FileRename: {
        std::string target = RequiredArgument(runtime);
        if (runtime.ErrorCode != ErrorNone)
            return;
        runtime.SuccessFlag = files.MoveFile(file, target);
        break;
    }
    case FileDelete:
        runtime.SuccessFlag = files.DeleteFile(file);
        break;
    case FileSetDate:
        SetDate(runtime, file);
        break;
    case FileSetAttributes:
        SetAttributes(runtime, file);
        break;
    default:
        SetUnknownSubCommand(runtime);
    }
    // Only the trace shows it: the script learns of the refusal through @OK().
    if (!runtime.SuccessFlag && runtime.ErrorCode == ErrorNone && runtime.failureReason.empty())
        runtime.failureReason = files.FailureReason();
}

bool CreateDirectoryPath(Runtime& runtime, std::string const& path)
{
    FileManager& files = runtime.ports.fileManager;
    std::vector<std::string> made;
    if (CreateMissingFolders(files, path, made))
        return true;
    // A path the system cannot take in full (too long, a name too long) leaves no part of
    // the tree behind; folders that were there before, or that others filled meanwhile, stay.
    for (auto folder = made.rbegin(); folder != made.rend(); ++folder)
        (void)files.RemoveDirectory(*folder);
    return false;
}

void DirectoryCommand(Runtime& runtime, CommandEntry const&)
{
    std::string word = RequiredArgument(runtime);
    std::string path = RequiredArgument(runtime);
    bool failed = false;
    if (runtime.ErrorCode == ErrorNone) {
        FileManager& files = runtime.ports.fileManager;
        switch (LookupSubKeyword(runtime, word, DirectoryOperations.table)) {
        case DirectoryCreate: {
            // A trailing "/" would make the last step fail on a folder just made.
            std::string folder = path;
            while (folder.size() > 1 && folder.back() == '/')
                folder.pop_back();
            failed = !CreateDirectoryPath(runtime, folder);
            break;
        }
        case DirectoryChange:
            failed = !files.ChangeDirectory(path);
            break;
        case DirectoryDelete:
            failed = !files.RemoveDirectory(path);
            break;
        default:
            SetUnknownSubCommand(runtime);
        }
    }
    runtime.SuccessFlag = !failed;
}

void VolumeInformationFunction(Runtime& runtime, FunctionEntry const&)
{
    std::string path = NextFunctionArgument(runtime);
    std::string letters = UpperCase(FunctionArgumentOrDefault(runtime, "N"));
    if (path.empty())
        path = runtime.ports.fileManager.CurrentDirectory();
    runtime.SuccessFlag = true;
    std::optional<VolumeInformation> volume;
    bool asked = false;
    auto information = [&]() -> std::optional<VolumeInformation> const& {
        if (!asked) {
            volume = runtime.ports.fileManager.Volume(path);
            asked = true;
        }
        return volume;
    };
    std::string result;
    for (char letter : letters) {
        switch (letter) {
        case 'F':
        case 'S':
            if (!information()) {
                runtime.SuccessFlag = false;
                break;
            }
            runtime.SuccessFlag = true;
            AppendField(runtime, result, IntegerToText(static_cast<std::int64_t>((letter == 'F' ? information()->freeBytes : information()->totalBytes) / 1024)));
            break;
        case 'N':
            if (!information()) {
                runtime.SuccessFlag = false;
                break;
            }
            runtime.SuccessFlag = true;
            AppendField(runtime, result, information()->label);
            break;
        case 'T':
            if (!information() || !information()->type) {
                runtime.SuccessFlag = false;
                break;
            }
            AppendField(runtime, result, VolumeTypeWord(*information()->type));
            break;
        default:
            break;
        }
    }
    runtime.FunctionResult = std::move(result);
}

TableWords FileSubCommandWords()
{
    return FileOperations.Words();
}

TableWords DirectorySubCommandWords()
{
    return DirectoryOperations.Words();
}

}
