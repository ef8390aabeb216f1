#pragma once

#include "interp/ErrorCodes.h"
#include "interp/FunctionCall.h"
#include "interp/InterpreterHooks.h"
#include "interp/Options.h"
#include "interp/ParsedLines.h"
#include "interp/ParsedState.h"
#include "interp/ScriptAnalysis.h"
#include "interp/VariableValue.h"
#include "interp/SubsystemState.h"
#include "platform/RegionalSettings.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

struct Ports;
class BoxAutomation;
class ExtensionLibrary;
class LineTrace;

struct ReturnEntry {
    int returnLine { 0 };
    int savedRepeatDepth { 0 };
};

inline constexpr int MaximumNesting = 7;
inline constexpr int VariableCount = 35;  // %1..%9, then %A..%Z
// The number by which scripts name the shared text buffer (a fixed token, not an address).
inline constexpr std::int64_t SharedTextBufferNumber = 7340032;

// Everything one run of a script owns. Handlers receive it; nothing lives in globals.
// The state that scripts' own documentation names (ScriptStore, CurrentLine, SuccessFlag,
// the variable table, the GOSUB and REPEAT stacks...) keeps those names; what the runtime
// adds for itself is in camelCase.
class Runtime {
public:
    Runtime(Ports& ports, FunctionLibrary& functions, BoxAutomation& automation, InterpreterHooks hooks);
    ~Runtime();
    Runtime(Runtime const&) = delete;
    Runtime& operator=(Runtime const&) = delete;

    Ports& ports;
    FunctionLibrary& functions;
    BoxAutomation& automation;
    FunctionNameCache functionNames;
    InterpreterHooks const hooks;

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
    // Why the line's command failed, for standard error (the error's diagnostic, and a
    // traced line's note): the name that was missing, the system's reason. Each line
    // starts without one.
    std::string failureReason;
    bool ScriptFinished { false };
    bool SuccessFlag { true };
    std::string ErrorTrapLabel;
    std::int32_t TrappedErrorCode { 0 };
    std::int32_t TrappedErrorLine { 0 };
    // The process exit code that STOP N asked for.
    std::int32_t stopExitCode { 0 };

    // The current line: a private copy that expansion rewrites; ScanPos is 1-based.
    std::string LineText;
    int ScanPos { 1 };
    int LineLength() const { return static_cast<int>(LineText.size()); }
    // The character at a 1-based position, or NUL beyond either end.
    char CharacterAt(int position) const
    {
        return (position >= 1 && position <= LineLength()) ? LineText[static_cast<std::size_t>(position - 1)] : '\0';
    }

    std::array<VariableValue, VariableCount> VariableTable;

    // Lines evaluated from their parsed structure instead of rewriting LineText; off, every
    // line goes the textual way (the tests compare the two).
    bool parsedLinesEnabled { true };
    ParsedLines parsedLines;
    ParsedCallFrame* parsedCall { nullptr };
    PreparedArgument prepared;

    std::array<ReturnEntry, MaximumNesting> ReturnStack {};
    int GosubDepth { 0 };
    std::array<int, MaximumNesting> RepeatStack {};
    int RepeatDepth { 0 };

    std::string PendingEvent;
    // The extension loader's flag for an event waiting, or null (see DispatchPendingEvents).
    std::atomic<bool> const* const extensionEventWaiting;
    std::string AppTitle;
    std::string FunctionResult;
    // A function whose result is a whole number may give it here instead (SetIntegerResult);
    // the call writes it out only where text is wanted.
    std::optional<std::int32_t> resultNumber;
    int functionDepth { 0 };  // calls under way, nested in one another
    std::int32_t LastExitCode { 0 };

    InterpreterOptions options;
    // Date and time conventions of the user's locale, read on first need.
    RegionalSettings const& Regional();

    // The loaded extensions in load order, at most four. The two sizes are the largest any
    // library asked for; they are never lowered, not even by a new run.
    std::vector<std::unique_ptr<ExtensionLibrary>> extensions;

    // Set when the run is traced; the main loop's one look per line.
    std::unique_ptr<LineTrace> trace;
    int ExtensionCount() const { return static_cast<int>(extensions.size()); }
    std::int32_t ExtensionArgCount { 0 };
    std::int32_t ExtensionBufferSize { 0 };

    // Loads the lines and computes what depends on them alone.
    void SetScript(std::vector<std::string> lines);

    // A subsystem's own state (State names its slot), created on first use.
    template <class State>
    State& StateOf()
    {
        std::unique_ptr<SubsystemState>& slot = m_subsystems[static_cast<std::size_t>(State::Slot)];
        if (!slot)
            slot = std::make_unique<State>();
        return static_cast<State&>(*slot);
    }
    // Drops a subsystem's state: the next use starts afresh.
    void DropState(SubsystemSlot slot) { m_subsystems[static_cast<std::size_t>(slot)].reset(); }

private:
    std::array<std::unique_ptr<SubsystemState>, static_cast<std::size_t>(SubsystemSlot::Count)> m_subsystems;
    std::optional<RegionalSettings> m_regional;
};

// Ends the current line with a run-time error; the main loop reports or traps it.
inline void FailLine(Runtime& runtime, RunTimeError error)
{
    runtime.ErrorCode = error;
}

// The same, with what the diagnostic on standard error adds to the error's meaning.
inline void FailLine(Runtime& runtime, RunTimeError error, std::string reason)
{
    runtime.ErrorCode = error;
    runtime.failureReason = std::move(reason);
}

// Gives a function's result as a whole number; its text is written only if needed, and is
// then exactly IntegerToText's. Replaces whatever the function wrote to FunctionResult.
inline void SetIntegerResult(Runtime& runtime, std::int32_t value)
{
    runtime.FunctionResult.clear();
    runtime.resultNumber = value;
}

}
