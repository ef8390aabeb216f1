// Runs arbitrary script text through the interpreter with adapters that touch nothing:
// boxes take their default answer, waits do not sleep, there are no files, the registry
// lives in memory, and a budget of executed lines ends scripts that would run forever.

#include "../unit/TestRuntime.h"

#include "host/RunCycle.h"
#include "interp/ScriptText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string_view>

// A script may double a text until memory runs out. That must end the run with the
// unexpected-error report; a ceiling on single allocations gets there quickly here. Every
// plain form of new and delete is replaced, so that they always pair up.
namespace {

constexpr std::size_t AllocationCeiling = 64u << 20;

void* Allocate(std::size_t size) noexcept
{
    return size <= AllocationCeiling ? std::malloc(size ? size : 1) : nullptr;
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
    int ShowMessageBox(velmora::MessageBoxRequest const& request) override { return request.defaultAnswer; }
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
    // Called before every line and in every waiting cycle.
    void ProcessPendingEvents() override
    {
        // Enough for any loop to show what it does; scripts whose every line grows a file
        // (an INI key the file can never find again) stay within the time limit.
        if (++m_calls > 4000)
            throw LineBudgetExhausted {};
    }

private:
    int m_calls { 0 };
    std::optional<std::string> m_clipboard;
};

}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    using namespace velmora;
    testing::TestRuntime test;
    BudgetedUserInterface userInterface;
    Ports ports { userInterface, test.fileSystem, test.fileManager, test.console, test.processControl, test.systemFacts, test.clock, test.registry, test.programStarter, test.conversations, test.audio, test.power, test.windows };
    Runtime runtime(ports, test.builtins, test.automation, BuiltinHooks());
    test.fileSystem.files["/fuzz/script.vel"] = std::string(reinterpret_cast<char const*>(data), size);
    RunScript(runtime, { "/fuzz/script.vel", { "one", "two words", "" } });
    return 0;
}
