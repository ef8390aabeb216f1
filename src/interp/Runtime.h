#pragma once

#include "interp/FunctionCall.h"
#include "interp/ScriptAnalysis.h"
#include "platform/RegionalSettings.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

struct Ports;
class BoxAutomation;
class Dialog;
class ExtensionLibrary;
class ScriptList;

struct ReturnEntry {
    int returnLine { 0 };
    int savedRepeatDepth { 0 };
};

inline constexpr int MaximumNesting = 7;
inline constexpr int VariableCount = 35;  // %1..%9, then %A..%Z
// The number by which scripts name the shared text buffer (a fixed token, not an address).
inline constexpr std::int64_t SharedTextBufferNumber = 7340032;
inline constexpr std::size_t SharedTextBufferSize = 256;

// Everything one run of a script owns. Handlers receive it; nothing lives in globals.
class Runtime {
public:
    Runtime(Ports& ports, FunctionLibrary& functions, BoxAutomation& automation);
    ~Runtime();
    Runtime(Runtime const&) = delete;
    Runtime& operator=(Runtime const&) = delete;

    Ports& ports;
    FunctionLibrary& functions;
    BoxAutomation& automation;
    FunctionNameCache functionNames;

    // The script and where it came from.
    std::vector<std::string> ScriptStore;
    ScriptAnalysis analysis;
    std::string ScriptExePath;
    std::string ScriptDirectory;
    std::string SavedPositionKey;
    bool StandAloneMode { true };

    // Run state.
    std::int32_t CurrentLine { 0 };
    std::int32_t ErrorCode { 0 };
    bool ScriptFinished { false };
    bool SuccessFlag { true };
    std::string ErrorTrapLabel;
    std::int32_t TrappedErrorCode { 0 };
    std::int32_t TrappedErrorLine { 0 };
    // The process exit code that STOP N asked for.
    std::int32_t StopExitCode { 0 };

    // The current line: a private copy that expansion rewrites; ScanPos is 1-based.
    std::string LineText;
    int ScanPos { 1 };
    int LineLength() const { return static_cast<int>(LineText.size()); }
    // The character at a 1-based position, or NUL beyond either end.
    char CharacterAt(int position) const
    {
        return (position >= 1 && position <= LineLength()) ? LineText[static_cast<std::size_t>(position - 1)] : '\0';
    }

    std::array<std::string, VariableCount> VariableTable;

    std::array<ReturnEntry, MaximumNesting> ReturnStack {};
    int GosubDepth { 0 };
    std::array<int, MaximumNesting> RepeatStack {};
    int RepeatDepth { 0 };

    std::string PendingEvent;
    std::string AppTitle;
    std::string FunctionResult;
    int FunctionDepth { 0 };  // calls under way, nested in one another
    std::int32_t LastExitCode { 0 };
    // A work buffer shared with window messages; never longer than SharedTextBufferSize.
    std::string SharedTextBuffer;

    // Options.
    bool ShortFileNames { false };
    std::int32_t SleepTime { 50 };
    char FieldSeparator { '|' };
    std::int32_t RegBufSize { 256 };
    std::int32_t KeyDelay { 10 };
    std::int32_t ScaleBase { 0 };
    bool StayOnTop { false };
    // The process-wide decimal separator: read from the locale at start, kept across resets.
    char DecimalSeparator { '.' };
    // Date and time conventions of the user's locale, read on first need.
    RegionalSettings const& Regional();

    std::string IniFileName;
    std::string IniSectionPrefix;
    bool DefaultIniInUse { true };
    bool ComInitialized { false };

    // The numbered lists 1 to 9; absent until LIST n,CREATE.
    std::array<std::unique_ptr<ScriptList>, 9> ScriptLists;

    // The dialog window: absent until DIALOG CREATE; active once completely built.
    std::unique_ptr<Dialog> DlgForm;
    bool DialogActive { false };
    bool BusyCursor { false };
    // The last click on a clickable picture; never reset.
    struct {
        std::string button;
        std::int32_t x { 0 };
        std::int32_t y { 0 };
    } LastClick;
    // What the file chooser keeps from one use to the next.
    struct {
        std::string filter;
        std::string title;
        std::string file;
    } FileChooser;

    std::vector<std::unique_ptr<ExtensionLibrary>> Extensions;
    int ExtensionCount() const { return static_cast<int>(Extensions.size()); }

    // Loads the lines and computes what depends on them alone.
    void SetScript(std::vector<std::string> lines);

private:
    std::optional<RegionalSettings> m_regional;
};

}
