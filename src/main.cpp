// The process entry: reads the command line, wires the adapters to the ports and runs.

#include "BuildInfo.h"
#include "catalogue/BuiltinFunctions.h"
#include "catalogue/BuiltinHooks.h"
#include "robot/BoxAutomation.h"
#include "host/CheckCommand.h"
#include "host/CommandLine.h"
#include "host/FallbackPowerControl.h"
#include "host/FallbackUserInterface.h"
#include "host/FallbackConversationClient.h"
#include "host/FallbackAudioOutput.h"
#include "platform/PortUnavailable.h"
#include "host/OnDemandUserInterface.h"
#include "host/FallbackWindowSystem.h"
#include "interp/FixedTexts.h"
#include "interp/LineTrace.h"
#include "host/RunCycle.h"
#include "interp/Runtime.h"
#include "platform/ConversationClient.h"
#include "platform/Ports.h"
#include "platform/posix/PosixConsole.h"
#include "platform/posix/PosixExtensionLoader.h"
#include "platform/posix/PosixFileManager.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/PosixLocale.h"
#include "platform/posix/PosixProcessControl.h"
#include "platform/posix/PosixProgramStarter.h"
#include "platform/posix/PosixClock.h"
#include "platform/posix/PosixSystemFacts.h"
#include "platform/posix/ModuleFiles.h"
#include "platform/posix/PosixModuleLoader.h"
#include "platform/sqlite/SqliteRegistryStore.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The program file this process runs, even when it has been moved or renamed since.
constexpr char OwnExecutableFile[] = "/proc/self/exe";

std::string OwnExecutablePath()
{
    std::error_code error;
    auto path = std::filesystem::read_symlink(OwnExecutableFile, error);
    return error ? std::string(OwnExecutableFile) : path.string();
}

std::string Environment(char const* name)
{
    char const* value = std::getenv(name);
    return value ? value : "";
}

}

int main(int argumentCount, char** argumentValues)
{
    using namespace velmora;

    std::vector<std::string> arguments(argumentValues + 1, argumentValues + argumentCount);
    CommandLineOptions options = ReadCommandLine(argumentCount > 0 ? argumentValues[0] : "", arguments);
    if (!options.error.empty()) {
        std::fprintf(stderr, "velmora: %s\n%s", options.error.c_str(), UsageText().c_str());
        return ExitCodeUsage;
    }
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("Velmora runtime %s\n%.*s\n%.*s\n", BuildDescription, static_cast<int>(CopyrightNotice.size()),
            CopyrightNotice.data(), static_cast<int>(LicenceNotice.size()), LicenceNotice.data());
        return 0;
    }

    if (!options.transcriptPath && !Environment("VELMORA_TRANSCRIPT").empty())
        options.transcriptPath = Environment("VELMORA_TRANSCRIPT");
    if (!options.robotPath && !Environment("VELMORA_ROBOT").empty())
        options.robotPath = Environment("VELMORA_ROBOT");
    // Default answers are for tests and only when asked for; a robot plan asks for them.
    bool testMode = options.headless || Environment("VELMORA_HEADLESS") == "1";
    bool display = !Environment("DISPLAY").empty() || !Environment("WAYLAND_DISPLAY").empty() || !Environment("QT_QPA_PLATFORM").empty();

    PosixConsole console;
    PosixFileSystem fileSystem;
    PosixFileManager fileManager;
    PosixProcessControl processControl;
    PosixSystemFacts systemFacts;
    PosixProgramStarter programStarter;
    if (options.check) {
        std::vector<std::string> scripts { options.scriptPath };
        scripts.insert(scripts.end(), options.parameters.begin(), options.parameters.end());
        return CheckScripts(fileSystem, console, std::cout, scripts, options.strict);
    }
    if (!options.tracePath && !Environment("VELMORA_TRACE").empty())
        options.tracePath = Environment("VELMORA_TRACE");
    std::unique_ptr<AppendingFile> traceFile;
    if (options.tracePath) {
        traceFile = fileSystem.OpenForAppending(*options.tracePath);
        if (!traceFile) {
            console.WriteError("velmora: cannot open the trace file " + *options.tracePath);
            return ExitCodeUsage;
        }
    }
    bool tracing = options.trace || traceFile;
    PosixClock clock;
    // Only the path is worked out here; the store is opened when a script first uses it.
    SqliteRegistryStore registry(SqliteRegistryStore::DefaultPath());

    std::optional<Robot> robot;
    if (options.robotPath) {
        auto plan = fileSystem.ReadWholeFile(*options.robotPath);
        if (!plan) {
            console.WriteError("velmora: cannot read the robot plan " + *options.robotPath);
            return ExitCodeRobotFailure;
        }
        auto parsed = Robot::Parse(*plan);
        if (auto* error = std::get_if<std::string>(&parsed)) {
            console.WriteError("velmora: " + *error);
            return ExitCodeRobotFailure;
        }
        robot = std::move(std::get<Robot>(parsed));
    }
    bool toolkitUsable = display || testMode || robot;
    bool offscreen = testMode || !display;
    BoxAutomation automation(console, testMode, std::move(robot));
    if (options.transcriptPath && !automation.OpenTranscript(fileSystem, *options.transcriptPath)) {
        console.WriteError("velmora: cannot open the transcript " + *options.transcriptPath);
        return ExitCodeUsage;
    }

    PosixModuleLoader modules;
    FallbackUserInterface fallbackUserInterface(console, fileSystem);
    OnDemandUserInterface::ModuleFactory toolkit;
    if (toolkitUsable)
        toolkit = [&modules](ModuleSettings const& settings) { return CreateModulePort<UserInterface>(modules, modulefiles::Toolkit, settings); };
    OnDemandUserInterface userInterface(fallbackUserInterface, std::move(toolkit), offscreen);
    // Windows of other programs are X11's: without an X display (a pure Wayland session
    // included) the fallback finds none.
    FallbackWindowSystem fallbackWindows;
    LazyPort<WindowSystem>::Factory windowModule;
    if (!Environment("DISPLAY").empty())
        windowModule = [&modules] { return CreateModulePort<WindowSystem>(modules, modulefiles::Window, ModuleSettings {}); };
    LazyPort<WindowSystem> windows(fallbackWindows, std::move(windowModule));
    // Conversations need the dialog window, so their client comes from the toolkit module.
    FallbackConversationClient fallbackConversations;
    LazyPort<ConversationClient>::Factory conversationClient;
    if (toolkitUsable)
        conversationClient = [&modules, offscreen] { return CreateModulePort<ConversationClient>(modules, modulefiles::Toolkit, ModuleSettings { offscreen }); };
    LazyPort<ConversationClient> conversations(fallbackConversations, std::move(conversationClient));
    FallbackAudioOutput fallbackAudio;
    LazyPort<AudioOutput>::Factory sound;
#if defined(VELMORA_SOUND_MODULE)
    sound = [&modules]() -> std::unique_ptr<AudioOutput> {
        try {
            return CreateModulePort<AudioOutput>(modules, modulefiles::Sound, ModuleSettings {});
        } catch (PortUnavailable const& failure) {
            // The sound module is a package of its own: an install without it plays
            // nothing, as a build without SDL2_mixer. A module found but unusable still ends the run.
            if (!failure.moduleMissing)
                throw;
            return std::make_unique<FallbackAudioOutput>();
        }
    };
#endif
    LazyPort<AudioOutput> audio(fallbackAudio, std::move(sound));
    FallbackPowerControl fallbackPower;
    LazyPort<PowerControl>::Factory dbus;
#if defined(VELMORA_POWER_MODULE)
    dbus = [&modules] { return CreateModulePort<PowerControl>(modules, modulefiles::Power, ModuleSettings {}); };
#endif
    LazyPort<PowerControl> power(fallbackPower, std::move(dbus));
    // Declared before the run, so that it outlives the libraries the run loads.
    PosixExtensionLoader extensions([&clock] { clock.Wake(); });
    Ports ports { userInterface, fileSystem, fileManager, console, processControl, systemFacts, clock, registry, programStarter, conversations, audio, power, windows, extensions };
    BuiltinFunctions functions;
    int exitCode;
    {
        Runtime runtime(ports, functions, automation, BuiltinHooks());
        // The textual way for every line: the tests run each script both ways. A traced run
        // takes it too, since only it writes out the expanded text that the trace shows.
        runtime.parsedLinesEnabled = Environment("VELMORA_TEXTUAL_LINES") != "1" && !tracing;
        runtime.options.decimalSeparator = LocaleDecimalSeparator();
        if (tracing)
            runtime.trace = std::make_unique<LineTrace>(console, std::move(traceFile));
        // A packed program reads the script it carries; %0 is its own absolute path.
        RunRequest request = options.packedProgram
            ? RunRequest::PackedProgram(OwnExecutablePath(), options.parameters, OwnExecutableFile)
            : RunRequest(options.scriptPath, options.parameters);
        request.askUnlessExecutable = options.open;
        exitCode = RunScript(runtime, request);
    }
    // The modules' ports end before the process exits: the window connection closes, the
    // conversations' client ends before the toolkit, the audio output stops.
    windows.Reset();
    conversations.Reset();
    audio.Reset();
    userInterface.Shutdown();
    return exitCode;
}
