#pragma once

#include "interp/ArgumentListener.h"
#include "interp/ScriptAnalysis.h"
#include "interp/SubCommandGroup.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class ArgumentReader;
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

// One argument as the checker read it.
struct ArgumentSight {
    bool literal { true };  // nothing in it expands: text is its value
    std::string text;  // its literal characters outside calls, quotes taken off
};

// Reads a script's lines without running them and reports what the runtime would do
// differently from what the text suggests. Commands and functions are looked up in the
// runtime's own tables, and arguments are read by the runtime's own reader, so every word
// the runtime knows is known here too and every argument reads the same.
class ScriptChecker final : private ArgumentListener {
public:
    std::vector<CheckFinding> Check(std::vector<std::string> const& lines);

private:
    void CheckLine(int index);
    void CheckCommand(int index, CommandEntry const& command, std::size_t start);
    void CheckAssignment(int index, std::size_t start);
    // The element arguments of DIALOG CREATE from position, up to the first empty one or a
    // continuation mark, which hands the next line on as further elements.
    void CheckElements(int index, std::size_t& position);
    // A word its table takes as another than it spells (a note: runsAs differs), or one it
    // selects nothing with (an error naming the outcome and the nearest known word).
    void ReportWord(int index, WordKind const& kind, std::string_view prefix, std::string_view word, std::string_view runsAs, std::string const& outcome, std::vector<std::string_view> const& known);
    // The word a sub-command group reads selects; empty when the word is not written out.
    std::string_view CheckSubCommand(int index, CommandEntry const& command, std::vector<ArgumentSight> const& arguments);
    void CheckJump(int index, std::string const& label, std::string_view command);
    void CheckUnread(int index, std::string_view reader, int count, std::size_t position);
    void CheckCondition(int index, std::string_view command, ArgumentSight const& condition);
    void CheckWait(int index, std::vector<ArgumentSight> const& arguments);
    void CheckBlocks();
    void CheckLabels();
    void CheckAfterStop();
    // Reads the next argument from position (past its comma); false when the reading
    // stopped for good.
    bool ReadArgument(ArgumentReader& reader, std::size_t& position, ArgumentSight& sight);
    // Up to count arguments (AnyArguments: all the line holds).
    std::vector<ArgumentSight> ReadArguments(int index, std::size_t& position, int count);
    void ReadVariable(int index, char name);
    void Report(int index, bool note, std::string message);

    // What the reader finds in the line being read.
    void Text(std::size_t at, std::string_view text, bool quoted) override;
    void Variable(std::size_t at, char name) override;
    bool CallOpens(std::size_t at, std::string_view rawName) override;
    void CallArgument() override;
    void CallCloses() override;
    bool Flaw(std::size_t at, ArgumentFlaw flaw) override;

    bool IsScriptLine(int index) const;

    std::vector<std::string> const* m_lines { nullptr };
    ScriptAnalysis m_analysis;
    std::vector<CheckFinding> m_findings;
    enum class Role : unsigned char { Script, Continuation, ListText };
    std::vector<Role> m_roles;  // continuation and LOADTEXT lines hold no command of their own
    std::vector<bool> m_assigned;  // %A..%Z assigned by some line so far
    std::vector<bool> m_readReported;
    bool m_extensions { false };
    bool m_createsDialog { false };  // some line may create a dialog
    bool m_quiet { false };  // reading ahead: nothing is reported
    std::vector<SubCommandGroup> m_subCommands;  // EXTERNAL may bring words the tables do not hold

    // The line being read.
    int m_index { 0 };
    ArgumentSight* m_sight { nullptr };
    struct OpenCall {
        std::string name;
        bool parenthesisReported { false };
    };
    std::vector<OpenCall> m_calls;
};

}
