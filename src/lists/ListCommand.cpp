#include "lists/ListCommand.h"

#include "interp/Commands.h"
#include "interp/Conversions.h"
#include "interp/ErrorCodes.h"
#include "interp/KeywordTable.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "interp/ScriptText.h"
#include "interp/SimpleCommands.h"
#include "interp/Text.h"
#include "lists/ListFillers.h"
#include "lists/ListReference.h"
#include "lists/ListState.h"
#include "lists/ScriptList.h"
#include "platform/FileSystem.h"
#include "platform/Ports.h"

namespace velmora {

namespace {

constexpr std::size_t LoadTextLineLimit = 1023;

// One LIST command in progress.
struct ListContext {
    Runtime& runtime;
    ListReference& reference;
    ListTarget& target;
};

// After a whole-list load or save the position is the first item (a control selects it).
void ToFirstItem(ListTarget& target)
{
    target.SetPosition(target.Count() > 0 || target.Position() >= 0 ? 0 : target.Position());
}

void CloseSubCommand(ListContext& context)
{
    if (context.reference.IsScriptList())
        ScriptListsOf(context.runtime)[static_cast<std::size_t>(context.reference.Number() - 1)].reset();
}

void SeekSubCommand(ListContext& context)
{
    std::int32_t position = TextToInteger(NextArgument(context.runtime));
    if (position >= 0 && position < context.target.Count())
        context.target.SetPosition(position);
    else
        FailLine(context.runtime, ErrorListIndexOutOfRange);
}

void AssignSubCommand(ListContext& context)
{
    std::string sourceName = RequiredArgument(context.runtime);
    auto source = ListReference::Resolve(context.runtime, sourceName);
    ListTarget* sourceList = source ? source->Target() : nullptr;
    if (!sourceList) {
        FailLine(context.runtime, ErrorInvalidList);
        return;
    }
    // Cleared first, so that a list assigned to itself ends empty.
    context.target.Clear();
    // The source is read whole and its position never moves: walking a box item by item
    // would select (and scroll to) every item in turn only to select the old one again.
    // The target takes the items at once, as adding them one by one would order them.
    context.target.ReplaceAll(sourceList->Items());
    context.target.SetPosition(0);
}

void LoadFileSubCommand(ListContext& context)
{
    std::string name = RequiredArgument(context.runtime);
    if (context.runtime.ErrorCode != ErrorNone)
        return;
    FileSystem& fileSystem = context.runtime.ports.fileSystem;
    std::string path = ResolveFileName(context.runtime, name);
    auto content = fileSystem.ReadWholeFile(path);
    // A pipe (/dev/stdin in a shell pipeline) is read to its end, bounded as a script is.
    if (!content && fileSystem.IsStream(path)) {
        std::string reason;
        content = fileSystem.ReadStream(path, reason);
    }
    if (!content) {
        context.runtime.SuccessFlag = false;
        return;
    }
    std::vector<std::string> lines = SplitLines(*content);
    context.target.ReplaceAll(lines);
    ToFirstItem(context.target);
}

void SaveFileSubCommand(ListContext& context)
{
    std::string name = RequiredArgument(context.runtime);
    if (context.runtime.ErrorCode != ErrorNone)
        return;
    FileSystem& fileSystem = context.runtime.ports.fileSystem;
    // Files keep CR LF; a pipe or terminal (/dev/stdout) gets LF, so that $(...) in a
    // shell does not keep a CR.
    std::string_view lineEnd = fileSystem.IsStream(name) ? "\n" : "\r\n";
    std::string content;
    for (std::string const& item : context.target.Items()) {
        content += item;
        content += lineEnd;
    }
    if (!fileSystem.WriteFileAtomically(name, content)) {
        context.runtime.SuccessFlag = false;
        return;
    }
    ToFirstItem(context.target);
}

void PutSubCommand(ListContext& context)
{
    context.target.Put(NextArgument(context.runtime));
}

void AddSubCommand(ListContext& context)
{
    context.target.Add(NextArgument(context.runtime));
}

void InsertSubCommand(ListContext& context)
{
    context.target.Insert(NextArgument(context.runtime));
}

void DeleteSubCommand(ListContext& context)
{
    ListTarget& target = context.target;
    if (!target.PositionValid()) {
        FailLine(context.runtime, ErrorListIndexOutOfRange);
        return;
    }
    target.DeleteCurrent();
    int position = target.Position();
    if (target.Count() == 0)
        return;
    if (position >= target.Count())
        --position;
    if (position >= 0)
        target.SetPosition(position);
}

void ClearSubCommand(ListContext& context)
{
    context.target.Clear();
}

void LoadTextSubCommand(ListContext& context)
{
    Runtime& runtime = context.runtime;
    context.target.Clear();
    // The quoted lines after this one are items, taken as they stand.
    for (;;) {
        std::size_t next = static_cast<std::size_t>(runtime.CurrentLine) + 1;
        if (next >= runtime.ScriptStore.size())
            break;
        std::string const& line = runtime.ScriptStore[next];
        if (line.empty() || line.front() != '"')
            break;
        context.target.Add(line.substr(1, LoadTextLineLimit));
        ++runtime.CurrentLine;
    }
}

void FileListSubCommand(ListContext& context)
{
    FileListFiller(context.runtime, context.target);
}

void DropFilesSubCommand(ListContext& context)
{
    DroppedFilesFiller(context.runtime, context.target);
}

void RegistryKeysSubCommand(ListContext& context)
{
    RegistryNamesFiller(context.runtime, context.target, false);
}

void RegistryValuesSubCommand(ListContext& context)
{
    RegistryNamesFiller(context.runtime, context.target, true);
}

void CopySubCommand(ListContext& context)
{
    CopyToClipboard(context.runtime, context.target);
}

void PasteSubCommand(ListContext& context)
{
    PasteFromClipboard(context.runtime, context.target);
}

void WindowListSubCommand(ListContext& context)
{
    WindowListFiller(context.runtime, context.target, context.reference.IsScriptList());
}

using ListSubCommand = SubCommandRow<void (*)(ListContext& context)>;

constexpr std::string_view ListSubCommandText = "CREATECLOSEEKASSIGNLOADFILELISTDROPFILESAVEFILEPUTADDELETECLEAREGKEYSREGVALSINSERTCOPYPASTELOADTEXTWINLIST";
constexpr auto ListSubCommands = PlacedRows<ListSubCommand>(ListSubCommandText, {
    { "CREATE", nullptr },
    { "CLOSE", CloseSubCommand },
    { "SEEK", SeekSubCommand },
    { "ASSIGN", AssignSubCommand },
    { "LOADFILE", LoadFileSubCommand },
    { "FILELIST", FileListSubCommand },
    { "DROPFILES", DropFilesSubCommand },
    { "SAVEFILE", SaveFileSubCommand },
    { "PUT", PutSubCommand },
    { "ADD", AddSubCommand },
    { "DELETE", DeleteSubCommand },
    { "CLEAR", ClearSubCommand },
    { "REGKEYS", RegistryKeysSubCommand },
    { "REGVALS", RegistryValuesSubCommand },
    { "INSERT", InsertSubCommand },
    { "COPY", CopySubCommand },
    { "PASTE", PasteSubCommand },
    { "LOADTEXT", LoadTextSubCommand },
    { "WINLIST", WindowListSubCommand },
});
constexpr KeywordTableOf<ListSubCommand> ListSubCommandTable { ListSubCommandText, ListSubCommands };

constexpr int CreatePosition = KeywordAt(ListSubCommandText, "CREATE");

void CreateList(Runtime& runtime, ListReference& reference)
{
    // A dialog control is no numbered list: nothing is created or replaced.
    if (!reference.IsScriptList())
        return;
    auto& slot = ScriptListsOf(runtime)[static_cast<std::size_t>(reference.Number() - 1)];
    if (slot) {
        FailLine(runtime, ErrorInvalidList);
        return;
    }
    slot = std::make_unique<ScriptList>(EqualIgnoringCase(NextArgument(runtime), "SORTED"));
}

}

void ListCommand(Runtime& runtime, CommandEntry const&)
{
    std::string name = RequiredArgument(runtime);
    auto reference = ListReference::Resolve(runtime, name);
    if (!reference)
        return;
    std::string word = RequiredArgument(runtime);
    ListSubCommand const* entry = word.empty() ? nullptr : ListSubCommandTable.Find(UpperCase(word));
    if (entry && entry->position == CreatePosition) {
        runtime.SuccessFlag = true;
        CreateList(runtime, *reference);
        return;
    }
    if (!entry) {
        // An empty word has already set error 2.
        if (runtime.ErrorCode == ErrorNone)
            FailLine(runtime, ErrorInvalidList);
        return;
    }
    ListTarget* target = reference->Target();
    if (!target) {
        FailLine(runtime, ErrorInvalidList);
        return;
    }
    runtime.SuccessFlag = true;
    ListContext context { runtime, *reference, *target };
    entry->handler(context);
}

TableWords ListSubCommandWords()
{
    return ListSubCommandTable.Words();
}

}
