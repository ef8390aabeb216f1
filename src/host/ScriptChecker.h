#pragma once

#include "interp/ScriptAnalysis.h"
#include "interp/SubCommandGroup.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct CommandEntry;

// How findings name one kind of word.
struct WordKind {
    std::string_view noun;
    std::string_view foundBy;  // what the table lookup is said to find
};

struct CheckFinding {
    int line { 0 };  // 1-based
    bool note { false };  // a note: the script may mean it
    std::string message;
};

// Reads a script's lines without running them and reports what the runtime would do
// differently from what the text suggests. Commands and functions are looked up in the
// runtime's own tables, so every word the runtime knows is known here too.
class ScriptChecker {
public:
    std::vector<CheckFinding> Check(std::vector<std::string> const& lines);

private:
    void MarkDataLines();
    void CheckLine(int index);
    // A word its table takes as another than it spells (a note: runsAs differs), or one it
    // selects nothing with (an error naming the outcome and the nearest known word).
    void ReportWord(int index, WordKind const& kind, std::string_view prefix, std::string_view word, std::string_view runsAs, std::string const& outcome, std::vector<std::string_view> const& known);
    void CheckSubCommand(int index, CommandEntry const& command, std::string const& line, std::size_t start);
    void CheckJump(int index, std::string const& label, std::string_view command);
    void CheckBlocks();
    void CheckLabels();
    void CheckAfterStop();
    void ScanArguments(int index, std::string const& text, std::size_t start);
    // One character, quoted part or call of an argument text; where the scan goes on, npos
    // after an unclosed quote.
    std::size_t ScanPiece(int index, std::string const& text, std::size_t position);
    std::size_t ScanCall(int index, std::string const& text, std::size_t at);
    void ReadVariable(int index, char name);
    void Report(int index, bool note, std::string message);

    bool IsScriptLine(int index) const;

    std::vector<std::string> const* m_lines { nullptr };
    ScriptAnalysis m_analysis;
    std::vector<CheckFinding> m_findings;
    enum class Role : unsigned char { Script, Continuation, ListText };
    std::vector<Role> m_roles;  // continuation and LOADTEXT lines hold no command of their own
    std::vector<bool> m_assigned;  // %A..%Z assigned by some line so far
    std::vector<bool> m_readReported;
    bool m_extensions { false };
    std::vector<SubCommandGroup> m_subCommands;  // EXTERNAL may bring words the tables do not hold
};

}
