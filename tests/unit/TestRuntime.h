#pragma once

// A runtime wired to in-memory adapters, for testing the core without a process.

#include "catalogue/BuiltinFunctions.h"
#include "catalogue/BuiltinHooks.h"
#include "robot/BoxAutomation.h"
#include "FakeDialogWindow.h"
#include "platform/WindowSystem.h"
#include "FakeExtensionLoader.h"
#include "MemoryReadableFile.h"
#include "ScriptedConversations.h"
#include "interp/Runtime.h"
#include "platform/AudioOutput.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/FileManager.h"
#include "platform/FileSystem.h"
#include "platform/Ports.h"
#include "platform/PowerControl.h"
#include "platform/ProcessControl.h"
#include "platform/ProgramStarter.h"
#include "platform/SystemFacts.h"
#include "platform/UserInterface.h"
#include "platform/sqlite/SqliteRegistryStore.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace velmora::testing {

class RecordingUserInterface final : public UserInterface {
public:
    int ShowMessageBox(MessageBoxRequest const& request) override
    {
        boxes.push_back(request);
        return request.automaticAnswer.value_or(request.defaultAnswer);
    }
    std::optional<std::string> ShowInputBox(InputBoxRequest const& request) override
    {
        inputBoxes.push_back(request);
        InputBoxAnswer answer = request.automaticAnswer.value_or(InputBoxAnswer {});
        if (!answer.accept)
            return std::nullopt;
        return answer.typedText.value_or(request.value);
    }
    ScreenFacts PrimaryScreen() override { return screen; }
    void Beep() override { ++beeps; }
    void SetApplicationTitle(std::string const& title) override { this->title = title; }
    void SetApplicationIcon(std::string const& path) override { icon = path; }
    void ProcessPendingEvents() override
    {
        ++eventRounds;
        if (onEvents)
            onEvents();
    }
    // The pass before a line counts as a round too: a fake has no way to know it is idle.
    void ProcessArrivedEvents() override { ProcessPendingEvents(); }
    void ExpectEvents() override { }
    void SyncWithWindowSystem() override { }
    std::unique_ptr<DialogWindow> CreateDialogWindow(DialogEventSink& events) override
    {
        auto window = std::make_unique<FakeDialogWindow>(events);
        window->loadablePictures = loadablePictures;
        window->trayAvailable = trayAvailable;
        dialog = window.get();
        return window;
    }
    std::optional<std::string> ChooseFile(FileChooserRequest const& request) override
    {
        fileChoosers.push_back(request);
        return request.automaticAnswer.value_or(chooserAnswer);
    }
    std::optional<std::string> ChooseFolder(FolderChooserRequest const& request) override
    {
        folderChoosers.push_back(request);
        return request.automaticAnswer.value_or(chooserAnswer);
    }
    std::pair<int, int> MousePosition() override { return mouse; }
    void SetBusyCursor(bool busy) override { busyCursor = busy; }
    std::optional<std::string> ClipboardText() override { return clipboard; }
    bool SetClipboardText(std::string const& text) override
    {
        clipboard = text;
        return true;
    }
    bool ClearClipboard() override
    {
        clipboard.reset();
        return true;
    }

    std::vector<MessageBoxRequest> boxes;
    std::vector<InputBoxRequest> inputBoxes;
    int beeps { 0 };
    std::string title;
    std::optional<std::string> icon;
    // The window of the last DIALOG CREATE; it lives as long as the runtime's dialog.
    FakeDialogWindow* dialog { nullptr };
    std::set<std::string> loadablePictures;
    bool trayAvailable { true };
    std::vector<FileChooserRequest> fileChoosers;
    std::vector<FolderChooserRequest> folderChoosers;
    std::optional<std::string> chooserAnswer;
    std::pair<int, int> mouse { 0, 0 };
    bool busyCursor { false };
    std::optional<std::string> clipboard;
    // How often pending events were handled; onEvents plays an event handler running then.
    int eventRounds { 0 };
    std::function<void()> onEvents;
    ScreenFacts screen { 1024, 768, 96 };
};

// Appends to a string held by the memory file system.
class MemoryAppendingFile final : public AppendingFile {
public:
    explicit MemoryAppendingFile(std::string& content)
        : m_content(content)
    {
    }
    bool Append(std::string_view bytes) override
    {
        m_content.append(bytes);
        return true;
    }

private:
    std::string& m_content;
};

class MemoryFileSystem final : public FileSystem {
public:
    bool IsFile(std::string const& path) override { return files.contains(path); }
    bool IsStream(std::string const& path) override { return streams.contains(path); }
    bool IsExecutable(std::string const& path) override { return executables.contains(path); }
    std::string AbsolutePath(std::string const& path) override { return path.starts_with("/") ? path : "/work/" + path; }
    std::optional<std::string> ReadWholeFile(std::string const& path) override
    {
        auto found = files.find(path);
        if (found == files.end())
            return std::nullopt;
        return found->second;
    }
    std::unique_ptr<ReadableFile> OpenForReading(std::string const& path) override
    {
        auto found = files.find(path);
        if (found == files.end())
            return nullptr;
        return std::make_unique<MemoryReadableFile>(found->second);
    }
    std::optional<std::string> ReadStream(std::string const& path, std::string& reason) override
    {
        auto found = streams.find(path);
        if (found == streams.end()) {
            reason = "No such file or directory";
            return std::nullopt;
        }
        return found->second;
    }
    std::unique_ptr<AppendingFile> OpenForAppending(std::string const& path) override
    {
        if (refuseWrites)
            return nullptr;
        return std::make_unique<MemoryAppendingFile>(files[path]);
    }
    bool WriteFileAtomically(std::string const& path, std::string const& content) override
    {
        if (refuseWrites)
            return false;
        files[path] = content;
        return true;
    }
    UpdateOutcome UpdateFile(std::string const& path, FileChange const& change) override
    {
        std::optional<std::string> old = ReadWholeFile(path);
        std::optional<std::string> updated = change(old);
        return !updated || WriteFileAtomically(path, *updated) ? UpdateOutcome::Done : UpdateOutcome::Failed;
    }
    std::string UserSettingsFolder() override { return settingsFolder; }
    bool MakeFolders(std::string const& path) override
    {
        if (refuseWrites)
            return false;
        folders.insert(path);
        return true;
    }

    std::map<std::string, std::string> files;
    // Pipes and standard input ("-"): read by ReadStream only.
    std::map<std::string, std::string> streams;
    std::set<std::string> folders;
    std::set<std::string> executables;
    std::string settingsFolder { "/home/user/.config/velmora" };
    // As on a read-only disk.
    bool refuseWrites { false };
};

// Touches nothing: every operation is refused, as on a system that allows nothing.
class RefusingFileManager : public FileManager {
public:
    bool CopyFile(std::string const&, std::string const&, bool) override { return false; }
    bool MoveFile(std::string const&, std::string const&) override { return false; }
    bool DeleteFile(std::string const&) override { return false; }
    std::optional<LocalDateTime> LastWriteTime(std::string const&) override { return std::nullopt; }
    bool SetLastWriteTime(std::string const&, LocalDateTime const&) override { return false; }
    bool CanOpenForWriting(std::string const&) override { return false; }
    std::optional<std::uint32_t> Attributes(std::string const&) override { return std::nullopt; }
    bool SetAttributes(std::string const&, std::uint32_t) override { return false; }
    bool CreateDirectory(std::string const&) override { return false; }
    bool ChangeDirectory(std::string const&) override { return false; }
    bool RemoveDirectory(std::string const&) override { return false; }
    std::string CurrentDirectory() override { return "/work"; }
    std::optional<std::vector<DirectoryEntry>> ListDirectory(std::string const&) override { return std::nullopt; }
    std::optional<FileIdentity> Identity(std::string const&) override { return std::nullopt; }
    std::optional<std::string> ExistingAbsolutePath(std::string const&) override { return std::nullopt; }
    std::optional<VolumeInformation> Volume(std::string const&) override { return std::nullopt; }
};

// Records what the runtime writes; a person at the terminal, when there is one, types
// the queued answers (nothing left: the end of input).
class RecordingConsole final : public Console {
public:
    void WriteError(std::string_view line) override { lines.emplace_back(line); }
    bool CanAsk() override { return terminal; }
    bool StartedFromTerminal() override { return terminal; }
    std::optional<std::string> AskLine(std::string_view question, bool hidden) override
    {
        questions.emplace_back(question);
        hiddenQuestions.push_back(hidden);
        if (answers.empty())
            return std::nullopt;
        std::string answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    std::vector<std::string> lines;
    bool terminal { false };
    std::vector<std::string> answers;
    std::vector<std::string> questions;
    std::vector<bool> hiddenQuestions;
};

class RecordingProcessControl final : public ProcessControl {
public:
    bool SetPriority(ProcessPriority priority) override
    {
        priorities.push_back(priority);
        return true;
    }
    std::vector<ProcessPriority> priorities;
};

// Starts nothing: records each request; a start succeeds while startable is set, and a
// waited child ends with exitCode after as many unanswered waits as runningWaits says;
// any child has ended after as many looks as runningLooks says.
class RecordingProgramStarter final : public ProgramStarter {
public:
    std::optional<ProgramId> Start(ProgramRequest const& request) override
    {
        requests.push_back(request);
        if (!startable)
            return std::nullopt;
        return static_cast<ProgramId>(requests.size());
    }
    std::optional<std::int32_t> WaitForEnd(ProgramId, std::int32_t milliseconds) override
    {
        waits.push_back(milliseconds);
        if (runningWaits > 0) {
            --runningWaits;
            return std::nullopt;
        }
        return exitCode;
    }
    bool HasEnded(ProgramId) override
    {
        ++looks;
        if (runningLooks > 0) {
            --runningLooks;
            return false;
        }
        return true;
    }
    std::vector<ProgramRequest> requests;
    std::vector<std::int32_t> waits;
    bool startable { true };
    int runningWaits { 0 };
    // HasEnded answers false this many times, then true.
    int runningLooks { 0 };
    int looks { 0 };
    std::int32_t exitCode { 0 };
};

class FixedSystemFacts final : public SystemFacts {
public:
    std::string KernelVersion() override { return "6.1"; }
    std::int64_t AvailableMemoryKiB() override { return 1024; }
    std::optional<std::string> EnvironmentVariable(std::string const& name) override
    {
        auto found = environment.find(name);
        if (found == environment.end())
            return std::nullopt;
        return found->second;
    }
    std::string RuntimeFolder() override { return "/opt/velmora/bin"; }
    RegionalSettings Regional() override { return {}; }
    std::map<std::string, std::string> environment;
};

// Sounds that play only when told: a test moves each one on by hand.
class FakeAudioOutput final : public AudioOutput {
public:
    struct Sound {
        std::string path;
        std::uint64_t length { 0 };
        std::uint64_t from { 0 };
        std::uint64_t end { 0 };
        SoundProgress progress;
        bool started { false };
    };

    std::optional<SoundId> Load(std::string const& path) override
    {
        auto found = playable.find(path);
        if (found == playable.end())
            return std::nullopt;
        Sound sound;
        sound.path = path;
        sound.length = found->second;
        sounds[next] = sound;
        return next++;
    }
    std::uint64_t Length(SoundId sound) override { return sounds.at(sound).length; }
    bool Start(SoundId sound, std::uint64_t from, std::optional<std::uint64_t> to) override
    {
        Sound& entry = sounds.at(sound);
        entry.from = from;
        entry.end = to.value_or(entry.length);
        entry.progress = { true, false, from };
        entry.started = true;
        starts.push_back({ sound, from, entry.end });
        return true;
    }
    void Pause(SoundId sound) override
    {
        if (sounds.at(sound).progress.playing)
            sounds.at(sound).progress = { false, true, sounds.at(sound).progress.position };
    }
    void Resume(SoundId sound) override
    {
        if (sounds.at(sound).progress.paused)
            sounds.at(sound).progress = { true, false, sounds.at(sound).progress.position };
    }
    void Halt(SoundId sound) override
    {
        sounds.at(sound).progress.playing = false;
        sounds.at(sound).progress.paused = false;
    }
    SoundProgress Progress(SoundId sound) override { return sounds.at(sound).progress; }
    void Unload(SoundId sound) override { sounds.erase(sound); }

    // Moves a playing sound on; it ends at its end.
    void Advance(SoundId sound, std::uint64_t milliseconds)
    {
        Sound& entry = sounds.at(sound);
        if (!entry.progress.playing)
            return;
        entry.progress.position = std::min(entry.end, entry.progress.position + milliseconds);
        if (entry.progress.position == entry.end)
            entry.progress.playing = false;
    }

    struct StartCall {
        SoundId sound;
        std::uint64_t from;
        std::uint64_t end;
    };
    std::map<std::string, std::uint64_t> playable;
    std::map<SoundId, Sound> sounds;
    std::vector<StartCall> starts;
    SoundId next { 1 };
};

class RecordingPowerControl final : public PowerControl {
public:
    bool Request(PowerAction action) override
    {
        requests.push_back(action);
        return true;
    }
    std::vector<PowerAction> requests;
};

// Time passes only when the runtime sleeps.
class ManualClock final : public Clock {
public:
    std::uint32_t TickCount() override { return now; }
    void Sleep(std::int32_t milliseconds) override
    {
        sleeps.push_back(milliseconds);
        now += static_cast<std::uint32_t>(milliseconds > 0 ? milliseconds : 1);
    }
    // A wake ends the next sleep before any time passes.
    void SleepUntilWoken(std::int32_t milliseconds) override
    {
        if (woken) {
            woken = false;
            sleeps.push_back(0);
            return;
        }
        Sleep(milliseconds);
    }
    void Wake() override { woken = true; }
    LocalDateTime Now() override { return today; }
    bool woken { false };
    std::uint32_t now { 0 };
    LocalDateTime today { 1998, 3, 7, 14, 5, 9 };
    std::vector<std::int32_t> sleeps;
};

// Windows the test lists; keys, characters and changes written down as they come.
class RecordingWindowSystem final : public WindowSystem {
public:
    bool Available() override { return true; }
    std::vector<WindowSummary> TopLevelWindows() override { return windows; }
    bool Exists(WindowHandle window) override { return Find(window) != nullptr; }
    std::string Title(WindowHandle window) override { return Find(window) ? Find(window)->title : ""; }
    std::string ClassName(WindowHandle window) override { return Find(window) ? Find(window)->className : ""; }
    WindowHandle ActiveWindow() override { return windows.empty() ? 0 : windows.front().handle; }
    bool HoldsFocus(WindowHandle) override { return true; }
    WindowHandle WindowAt(int, int) override { return 0; }
    WindowHandle WindowOfProcess(std::int64_t) override { return 0; }
    std::optional<WindowFrame> Frame(WindowHandle window) override
    {
        return Find(window) ? std::optional<WindowFrame>(frame) : std::nullopt;
    }
    WindowShowState ShowState(WindowHandle) override { return WindowShowState::Normal; }
    bool Change(WindowHandle window, WindowChange) override { return Exists(window); }
    bool MoveFrame(WindowHandle window, WindowFrame const& moved) override
    {
        frame = moved;
        return Exists(window);
    }
    bool RequestClose(WindowHandle window) override { return Exists(window); }
    bool SetTitle(WindowHandle window, std::string const& title) override
    {
        WindowSummary* found = Find(window);
        if (found)
            found->title = title;
        return found != nullptr;
    }
    void PressKey(int virtualKey, bool down) override { input.push_back((down ? "down " : "up ") + std::to_string(virtualKey)); }
    // Characters beyond Latin-1 count as lacking from the layout: up to spareKeys of them
    // are lent at a time.
    std::size_t PrepareCharacters(std::u32string_view coming) override
    {
        std::vector<char32_t> needed;
        std::size_t ready = 0;
        for (char32_t character : coming) {
            bool lacking = character > 0xFF && std::find(needed.begin(), needed.end(), character) == needed.end();
            if (lacking && needed.size() == spareKeys)
                break;
            if (lacking)
                needed.push_back(character);
            ++ready;
        }
        if (!needed.empty() && needed != lent) {
            lent = needed;
            std::string line = "lend";
            for (char32_t character : lent)
                line += " " + std::to_string(static_cast<std::uint32_t>(character));
            input.push_back(line);
        }
        return ready;
    }
    CharacterTyping TypeCharacter(char32_t character, bool addModifiers) override
    {
        input.push_back("char " + std::to_string(static_cast<std::uint32_t>(character)) + (addModifiers ? "" : " held"));
        if (character <= 0xFF)
            return CharacterTyping::Typed;
        bool onLentKey = std::find(lent.begin(), lent.end(), character) != lent.end();
        return onLentKey ? CharacterTyping::TypedOnSpareKey : CharacterTyping::Missed;
    }
    void EndTyping() override
    {
        if (!lent.empty())
            input.push_back("end");
        lent.clear();
    }
    void MoveMouse(int x, int y) override { input.push_back("move " + std::to_string(x) + "," + std::to_string(y)); }
    void PressMouseButton(bool right, bool down) override { input.push_back(std::string(right ? "right " : "left ") + (down ? "down" : "up")); }
    void Settle() override { }

    std::vector<WindowSummary> windows;
    WindowFrame frame { 10, 20, 300, 200 };
    std::vector<std::string> input;
    std::size_t spareKeys { 19 };
    std::vector<char32_t> lent;

private:
    WindowSummary* Find(WindowHandle window)
    {
        for (WindowSummary& summary : windows) {
            if (summary.handle == window)
                return &summary;
        }
        return nullptr;
    }
};

struct TestRuntime {
    explicit TestRuntime(FunctionLibrary* library = nullptr)
        : runtime(ports, library ? *library : builtins, automation, BuiltinHooks())
    {
    }

    // Makes text the current line with the scan just after its first word.
    void SetLine(std::string text, int scanPosition)
    {
        runtime.LineText = std::move(text);
        runtime.ScanPos = scanPosition;
    }

    RecordingUserInterface userInterface;
    MemoryFileSystem fileSystem;
    RefusingFileManager fileManager;
    RecordingConsole console;
    RecordingProcessControl processControl;
    FixedSystemFacts systemFacts;
    ManualClock clock;
    // A real SQLite store, kept in memory so that every test starts with an empty one.
    SqliteRegistryStore registry { SqliteRegistryStore::InMemory };
    RecordingProgramStarter programStarter;
    RecordingWindowSystem windows;
    ScriptedConversations conversations;
    FakeAudioOutput audio;
    RecordingPowerControl power;
    FakeExtensionLoader extensions;
    // The ports a run loads on first need, answered here by the fakes themselves.
    LazyPort<WindowSystem> windowsPort { windows, nullptr };
    LazyPort<ConversationClient> conversationsPort { conversations, nullptr };
    LazyPort<AudioOutput> audioPort { audio, nullptr };
    LazyPort<PowerControl> powerPort { power, nullptr };
    Ports ports { userInterface, fileSystem, fileManager, console, processControl, systemFacts, clock, registry, programStarter, conversationsPort, audioPort, powerPort, windowsPort, extensions };
    BuiltinFunctions builtins;
    BoxAutomation automation { console, false, std::nullopt };
    Runtime runtime;
};

}
