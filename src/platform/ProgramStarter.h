#pragma once

#include "platform/ProcessControl.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

// What a start asks of the file: run it (or open a document, folder or address with the
// desktop's program for it), print it, or show the folder.
enum class ProgramVerb { Open, Print, Explore };

// How the new program's first window is to be shown, by the values scripts know. The
// core applies it to that window through the window system (docs/platform.md).
enum class ShowMode { Hidden = 0, Minimised = 2, Maximised = 3, Normal = 5 };

struct ProgramRequest {
    ProgramVerb verb { ProgramVerb::Open };
    std::string file;
    // Handed to an executable as its arguments; documents and folders take none.
    std::vector<std::string> arguments;
    // The child's working directory; empty: the runtime's own.
    std::string directory;
    ShowMode show { ShowMode::Normal };
    ProcessPriority priority { ProcessPriority::Normal };
    // False: nobody will ask for the exit code of this child, the adapter collects it on
    // its own.
    bool wait { false };
};

using ProgramId = std::int64_t;

// Starts programs and documents for RUN and SHELL.
class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // Nothing when the start fails: no such file, not executable, nothing to open it with.
    virtual std::optional<ProgramId> Start(ProgramRequest const& request) = 0;
    // Waits up to the given time for a child started with wait; its exit code once it has
    // ended (128 + N when signal N ended it, -1 when the code cannot be read), nothing
    // while it still runs.
    virtual std::optional<std::int32_t> WaitForEnd(ProgramId program, std::int32_t milliseconds) = 0;
    // Whether a child has ended, whether or not someone waits for it; does not take a
    // waited child's exit code (WaitForEnd still gives it). True for a program this
    // starter does not know.
    virtual bool HasEnded(ProgramId program) = 0;
};

}
