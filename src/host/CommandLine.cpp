#include "host/CommandLine.h"

#include "interp/FixedTexts.h"

namespace velmora {

CommandLineOptions ParseCommandLine(std::vector<std::string> const& arguments)
{
    CommandLineOptions options;
    std::size_t index = 0;
    auto valueOf = [&](std::string const& option, std::string const& argument) -> std::optional<std::string> {
        std::string prefix = option + "=";
        if (argument.starts_with(prefix))
            return argument.substr(prefix.size());
        if (index + 1 >= arguments.size()) {
            options.error = option + " needs a file name";
            return std::nullopt;
        }
        return arguments[++index];
    };
    for (; index < arguments.size(); ++index) {
        std::string const& argument = arguments[index];
        if (argument == "--") {
            ++index;
            break;
        }
        // "-" alone is standard input, a script like any other.
        if (!argument.starts_with("--") && argument != "-h")
            break;
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--check") {
            options.check = true;
        } else if (argument == "--open") {
            options.open = true;
        } else if (argument == "--strict") {
            options.strict = true;
        } else if (argument == "--trace") {
            options.trace = true;
        } else if (argument.starts_with("--trace=")) {
            options.trace = true;
            options.tracePath = valueOf("--trace", argument);
        } else if (argument == "--transcript" || argument.starts_with("--transcript=")) {
            options.transcriptPath = valueOf("--transcript", argument);
        } else if (argument == "--robot" || argument.starts_with("--robot=")) {
            options.robotPath = valueOf("--robot", argument);
        } else {
            options.error = "unknown option " + argument;
        }
        if (!options.error.empty())
            return options;
    }
    if (options.check && index >= arguments.size() && !options.help && !options.version)
        options.error = "--check needs a script";
    if (options.open && index >= arguments.size() && !options.help && !options.version)
        options.error = "--open needs a script";
    if (options.strict && !options.check && options.error.empty())
        options.error = "--strict goes with --check";
    if (index < arguments.size()) {
        options.scriptPath = arguments[index++];
        options.parameters.assign(arguments.begin() + static_cast<std::ptrdiff_t>(index), arguments.end());
    }
    return options;
}

bool IsRuntimeName(std::string_view programPath)
{
    std::string name(programPath.substr(programPath.find_last_of('/') + 1));
    for (char& character : name)
        character = static_cast<char>(character >= 'A' && character <= 'Z' ? character - 'A' + 'a' : character);
    if (name.ends_with(".exe"))
        name.resize(name.size() - 4);
    return name == RuntimeName || name == StandAloneRuntimeName;
}

CommandLineOptions ReadCommandLine(std::string_view programPath, std::vector<std::string> const& arguments)
{
    if (IsRuntimeName(programPath))
        return ParseCommandLine(arguments);
    CommandLineOptions options;
    options.packedProgram = true;
    options.parameters = arguments;
    return options;
}

std::string UsageText()
{
    return "usage: velmora [--transcript FILE] [--robot FILE] [--headless] [--trace[=FILE]]\n"
           "               [--open] [SCRIPT [PARAM ...]]\n"
           "       velmora --check [--strict] SCRIPT ...\n"
           "       velmora -h | --help | --version\n"
           "\n"
           "Runs a Velmora script, plain text or a program made by velmora-pack;\n"
           "SCRIPT - (or /dev/stdin) reads the script from standard input;\n"
           "without SCRIPT it shows the about box.\n"
           "\n"
           "  --transcript FILE  append a JSON line to FILE for every box shown\n"
           "  --robot FILE       answer boxes with the steps in FILE\n"
           "  --headless         no display: boxes are echoed to standard error and\n"
           "                     take their default answer unless the robot answers\n"
           "  --trace[=FILE]     write each line run, its expanded text and any error\n"
           "                     code to standard error (or FILE); GOSUB indents\n"
           "  --open             as the desktop opens a script: one that is not executable\n"
           "                     runs only after the user answers Yes to \"Run this script?\"\n"
           "  --check            read the SCRIPTs without running them and report\n"
           "                     FILE:LINE: error: or note: lines; exit 1 for an\n"
           "                     error (a note alone exits 0)\n"
           "  --strict           with --check: exit 1 for a note too\n"
           "  --                 ends the options\n"
           "\n"
           "The environment variables VELMORA_TRANSCRIPT, VELMORA_ROBOT,\n"
           "VELMORA_HEADLESS=1 and VELMORA_TRACE=FILE do the same. Up to nine PARAMs\n"
           "become %1 to %9.\n"
           "\n"
           "Exit codes: 0 the script ended; 1 it ended with a run-time or unexpected\n"
           "error; 2 a bad command line, or a script that cannot be opened; 3 the robot\n"
           "plan was not carried out; 4 a box or dialog that cannot be shown; STOP N\n"
           "ends with N (0 to 255).\n";
}

}
