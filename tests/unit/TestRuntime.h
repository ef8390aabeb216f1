#pragma once

// A runtime wired to in-memory adapters, for testing the core without a process.

#include "functions/BuiltinFunctions.h"
#include "host/BoxAutomation.h"
#include "interp/Runtime.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/FileSystem.h"
#include "platform/Ports.h"
#include "platform/ProcessControl.h"
#include "platform/SystemFacts.h"
#include "platform/UserInterface.h"

#include <map>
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
    ScreenFacts PrimaryScreen() override { return { 1024, 768, 96 }; }
    void Beep() override { ++beeps; }
    void SetApplicationTitle(std::string const& title) override { this->title = title; }
    void ProcessPendingEvents() override { }

    std::vector<MessageBoxRequest> boxes;
    std::vector<InputBoxRequest> inputBoxes;
    int beeps { 0 };
    std::string title;
};

class MemoryFileSystem final : public FileSystem {
public:
    bool IsFile(std::string const& path) override { return files.contains(path); }
    std::string AbsolutePath(std::string const& path) override { return path.starts_with("/") ? path : "/work/" + path; }
    std::optional<std::string> ReadWholeFile(std::string const& path) override
    {
        auto found = files.find(path);
        if (found == files.end())
            return std::nullopt;
        return found->second;
    }

    std::map<std::string, std::string> files;
};

class RecordingConsole final : public Console {
public:
    void WriteError(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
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
    std::map<std::string, std::string> environment;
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
    std::uint32_t now { 0 };
    std::vector<std::int32_t> sleeps;
};

struct TestRuntime {
    explicit TestRuntime(FunctionLibrary* library = nullptr)
        : runtime(ports, library ? *library : builtins, automation)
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
    RecordingConsole console;
    RecordingProcessControl processControl;
    FixedSystemFacts systemFacts;
    ManualClock clock;
    Ports ports { userInterface, fileSystem, console, processControl, systemFacts, clock };
    BuiltinFunctions builtins;
    BoxAutomation automation { console, false, std::nullopt };
    Runtime runtime;
};

}
