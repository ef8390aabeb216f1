#include "programs/Programs.h"

#include "interp/Commands.h"
#include "interp/ErrorCodes.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "interp/Text.h"
#include "interp/WaitLoop.h"
#include "platform/Ports.h"
#include "platform/ProgramStarter.h"
#include "platform/WindowSystem.h"
#include "platform/Clock.h"
#include "programs/ParameterText.h"
#include "interp/Priority.h"

#include <array>
#include <optional>
#include <string_view>

namespace velmora {

namespace {

// The code of a start that failed or whose end could not be read.
constexpr std::int32_t FailedStart = -1;

// The first wait blocks without handling events: a short program ends within it and
// costs no cycle of the waiting loop.
constexpr std::int32_t FirstWaitMilliseconds = 100;

struct VerbRow {
    std::string_view word;
    ProgramVerb verb;
};

// Verbs with a meaning on Linux; the empty verb is the file's default, "open".
constexpr std::array<VerbRow, 4> VerbTable { {
    { "", ProgramVerb::Open },
    { "OPEN", ProgramVerb::Open },
    { "PRINT", ProgramVerb::Print },
    { "EXPLORE", ProgramVerb::Explore },
} };

std::optional<ProgramVerb> VerbFromWord(std::string_view word)
{
    for (VerbRow const& row : VerbTable) {
        if (EqualIgnoringCase(word, row.word))
            return row.verb;
    }
    return std::nullopt;
}

struct StartOptions {
    bool wait { false };
    ProcessPriority priority { ProcessPriority::Normal };
};

// The wait word and the priority word that end both commands.
StartOptions ReadStartOptions(Runtime& runtime)
{
    StartOptions options;
    options.wait = EqualIgnoringCase(NextArgument(runtime), "WAIT");
    options.priority = PriorityClassFromWord(NextArgument(runtime));
    return options;
}

// How long a started program has to show its first window for the show mode to reach it.
constexpr std::uint64_t FirstWindowMilliseconds = 5000;

// RUNH, RUNM and RUNZ: the child's first top-level window, once it shows one, is hidden,
// maximised or minimised. A program that shows none within the time, or ends first (a
// console program run hidden), is left alone.
void ApplyShowMode(Runtime& runtime, ProgramRequest const& request, ProgramId program)
{
    LazyPort<WindowSystem>& windows = runtime.ports.windows;
    if (request.show == ShowMode::Normal || !windows->Available())
        return;
    ProgramStarter& starter = runtime.ports.programStarter;
    WindowHandle window = windows->WindowOfProcess(program);
    if (window == 0 && !starter.HasEnded(program)) {
        WaitUntil(runtime, [&] {
            window = windows->WindowOfProcess(program);
            return window != 0 || starter.HasEnded(program);
        }, WaitLimit { runtime.ports.clock.TickCount(), FirstWindowMilliseconds });
    }
    if (window == 0)
        return;
    switch (request.show) {
    case ShowMode::Hidden:
        windows->Change(window, WindowChange::Hide);
        break;
    case ShowMode::Minimised:
        windows->Change(window, WindowChange::Minimise);
        break;
    case ShowMode::Maximised:
        windows->Change(window, WindowChange::Maximise);
        break;
    case ShowMode::Normal:
        break;
    }
}

std::int32_t WaitForProgram(Runtime& runtime, ProgramId program)
{
    ProgramStarter& starter = runtime.ports.programStarter;
    std::optional<std::int32_t> code = starter.WaitForEnd(program, FirstWaitMilliseconds);
    if (!code) {
        // No script line runs meanwhile, and there is no time-out.
        WaitUntil(runtime, [&] {
            code = starter.WaitForEnd(program, 0);
            return code.has_value();
        }, std::nullopt);
    }
    return *code;
}

// The arguments a parameter text hands on, cut to the longest text a start takes.
std::vector<std::string> ParameterArguments(std::string_view parameters)
{
    return SplitParameterText(parameters.substr(0, MaximumParameterText));
}

std::int32_t StartProgram(Runtime& runtime, std::string_view verbWord, ProgramRequest request)
{
    std::optional<ProgramVerb> verb = VerbFromWord(verbWord);
    if (!verb)
        return FailedStart;
    request.verb = *verb;
    std::optional<ProgramId> program = runtime.ports.programStarter.Start(request);
    if (!program)
        return FailedStart;
    ApplyShowMode(runtime, request, *program);
    if (!request.wait)
        return 0;
    return WaitForProgram(runtime, *program);
}

void Finish(Runtime& runtime, std::int32_t code)
{
    runtime.LastExitCode = code;
    runtime.SuccessFlag = code != FailedStart;
}

}

ProgramRequest CommandLineRequest(std::string_view commandLine)
{
    RunCommandLine parts = SplitRunCommandLine(commandLine);
    ProgramRequest request;
    request.file = std::move(parts.program);
    request.arguments = ParameterArguments(parts.parameters);
    return request;
}

void RunCommand(Runtime& runtime, CommandEntry const& command)
{
    std::string commandLine = RequiredArgument(runtime);
    if (runtime.ErrorCode != ErrorNone)
        return;
    ProgramRequest request = CommandLineRequest(commandLine);
    StartOptions options = ReadStartOptions(runtime);
    request.show = static_cast<ShowMode>(command.argument);
    request.priority = options.priority;
    request.wait = options.wait;
    Finish(runtime, StartProgram(runtime, "open", std::move(request)));
}

void ShellCommand(Runtime& runtime, CommandEntry const&)
{
    std::string verb = NextArgument(runtime);
    std::string file = RequiredArgument(runtime);
    std::string parameters = NextArgument(runtime);
    std::string directory = NextArgument(runtime);
    if (runtime.ErrorCode != ErrorNone)
        return;
    StartOptions options = ReadStartOptions(runtime);
    ProgramRequest request;
    request.file = std::move(file);
    request.arguments = ParameterArguments(parameters);
    request.directory = std::move(directory);
    request.show = ShowMode::Normal;
    request.priority = options.priority;
    request.wait = options.wait;
    Finish(runtime, StartProgram(runtime, verb, std::move(request)));
}

}
