// Runs arbitrary script text through the interpreter with adapters that touch nothing:
// boxes take their default answer, waits do not sleep, there are no files, the registry
// lives in memory, and a budget of executed lines ends scripts that would run forever.
// Each input runs twice, with lines evaluated from their parsed structure and with every
// line expanded by rewriting its text: what the two runs show and leave must be the same.
// Each of its lines is also read by the argument reader that --check judges scripts by,
// which must give the same arguments as the textual scanner, and the whole input is
// checked as --check would.

#include "../unit/ReadingComparison.h"
#include "../unit/TestRuntime.h"

#include "host/RunCycle.h"
#include "host/ScriptChecker.h"
#include "interp/Conversions.h"
#include "interp/ScriptAnalysis.h"
#include "interp/ScriptText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <array>
#include <map>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

// A script may double a text until memory runs out. That must end the run with the
// unexpected-error report; a ceiling on single allocations gets there quickly here. Every
// plain form of new and delete is replaced, so that they always pair up.
namespace {

constexpr std::size_t AllocationCeiling = 64u << 20;
// The two readings copy texts at different moments, so one may reach the ceiling a step
// before the other: such runs are not compared.
bool ceilingReached = false;

void* Allocate(std::size_t size) noexcept
{
    if (size > AllocationCeiling) {
        ceilingReached = true;
        return nullptr;
    }
    return std::malloc(size ? size : 1);
}

void* AllocateOrThrow(std::size_t size)
{
    if (void* memory = Allocate(size))
        return memory;
    throw std::bad_alloc();
}

}

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, std::nothrow_t const&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, std::nothrow_t const&) noexcept { return Allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::nothrow_t const&) noexcept { std::free(memory); }
void operator delete[](void* memory, std::nothrow_t const&) noexcept { std::free(memory); }

namespace {

struct LineBudgetExhausted { };

class BudgetedUserInterface final : public velmora::UserInterface {
public:
    int ShowMessageBox(velmora::MessageBoxRequest const& request) override
    {
        shown.push_back(request.caption + '\n' + request.text);
        return request.defaultAnswer;
    }
    std::optional<std::string> ShowInputBox(velmora::InputBoxRequest const& request) override { return request.value; }
    velmora::ScreenFacts PrimaryScreen() override { return { 1024, 768, 96 }; }
    void Beep() override { }
    void SetApplicationTitle(std::string const&) override { }
    void SetApplicationIcon(std::string const&) override { }
    std::unique_ptr<velmora::DialogWindow> CreateDialogWindow(velmora::DialogEventSink& events) override
    {
        return std::make_unique<velmora::testing::FakeDialogWindow>(events);
    }
    std::optional<std::string> ChooseFile(velmora::FileChooserRequest const& request) override { return request.automaticAnswer.value_or(std::nullopt); }
    std::optional<std::string> ChooseFolder(velmora::FolderChooserRequest const& request) override { return request.automaticAnswer.value_or(std::nullopt); }
    std::pair<int, int> MousePosition() override { return { 0, 0 }; }
    void SetBusyCursor(bool) override { }
    std::optional<std::string> ClipboardText() override { return m_clipboard; }
    bool SetClipboardText(std::string const& text) override
    {
        m_clipboard = text;
        return true;
    }
    bool ClearClipboard() override
    {
        m_clipboard.reset();
        return true;
    }
    // Called in every waiting cycle.
    void ProcessPendingEvents() override { CountPass(); }
    // Called before every line.
    void ProcessArrivedEvents() override { CountPass(); }
    void ExpectEvents() override { }
    void SyncWithWindowSystem() override { }

    std::vector<std::string> shown;

private:
    // Enough for any loop to show what it does; scripts whose every line grows a file
    // (an INI key the file can never find again) stay within the time limit.
    void CountPass()
    {
        if (++m_calls > 4000)
            throw LineBudgetExhausted {};
    }

    int m_calls { 0 };
    std::optional<std::string> m_clipboard;
};

}

namespace {

// What one run shows and leaves behind.
struct Outcome {
    int exitCode { 0 };
    std::vector<std::string> shown;
    std::vector<std::string> console;
    std::array<std::string, velmora::VariableCount> variables;
    std::map<std::string, std::string> files;

    bool operator==(Outcome const&) const = default;
};

Outcome RunOnce(std::string_view script, bool parsedLines)
{
    using namespace velmora;
    testing::TestRuntime test;
    BudgetedUserInterface userInterface;
    Ports ports { userInterface, test.fileSystem, test.fileManager, test.console, test.processControl, test.systemFacts, test.clock, test.registry, test.programStarter, test.conversationsPort, test.audioPort, test.powerPort, test.windowsPort, test.extensions };
    Runtime runtime(ports, test.builtins, test.automation, BuiltinHooks());
    runtime.parsedLinesEnabled = parsedLines;
    test.fileSystem.files["/fuzz/script.vel"] = std::string(script);
    Outcome outcome;
    outcome.exitCode = RunScript(runtime, { "/fuzz/script.vel", { "one", "two words", "" } });
    outcome.shown = std::move(userInterface.shown);
    outcome.console = test.console.lines;
    for (std::size_t index = 0; index < runtime.VariableTable.size(); ++index) {
        VariableValue const& variable = runtime.VariableTable[index];
        // A number kept beside a text must spell it, whatever wrote the variable last.
        if (std::optional<std::int32_t> number = variable.Number(); number && IntegerToText(*number) != variable.Text())
            std::abort();
        outcome.variables[index] = variable.Text();
    }
    outcome.files = test.fileSystem.files;
    return outcome;
}

// Every line's arguments read both ways, from the blank after its first word.
void CompareArgumentReadings(std::string_view script)
{
    std::vector<std::string> lines = velmora::SplitScriptText(script);
    for (std::string const& line : lines) {
        velmora::LineShape shape = velmora::ClassifyLine(line);
        if (shape.kind == velmora::LineKind::Inert)
            continue;
        if (velmora::testing::CompareReadings(line, static_cast<std::size_t>(shape.scanPosition - 1)).disagreement)
            std::abort();
    }
    velmora::ScriptChecker checker;
    checker.Check(lines);
}

}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string_view script(reinterpret_cast<char const*>(data), size);
    CompareArgumentReadings(script);
    ceilingReached = false;
    Outcome parsed = RunOnce(script, true);
    Outcome textual = RunOnce(script, false);
    if (!ceilingReached && !(parsed == textual))
        std::abort();
    return 0;
}
