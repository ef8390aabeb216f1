#pragma once

#include "platform/ProgramStarter.h"
#include "platform/posix/ChildReaper.h"

#include <map>
#include <string>
#include <vector>

namespace velmora {

// Starts programs with posix_spawn, never through a shell: executables directly (PATH
// search for a bare name), documents, folders and addresses through xdg-open, printing
// through lp. The child keeps the environment and descriptors 0 to 2 and nothing else.
class PosixProgramStarter final : public ProgramStarter {
public:
    PosixProgramStarter() = default;
    ~PosixProgramStarter() override;
    PosixProgramStarter(PosixProgramStarter const&) = delete;
    PosixProgramStarter& operator=(PosixProgramStarter const&) = delete;

    std::optional<ProgramId> Start(ProgramRequest const& request) override;
    std::optional<std::int32_t> WaitForEnd(ProgramId program, std::int32_t milliseconds) override;
    bool HasEnded(ProgramId program) override;

private:
    // A child someone will wait for, with a descriptor that becomes readable when it ends
    // (-1 where the kernel has none).
    struct WaitedChild {
        int processFile { -1 };
    };
    std::map<ProgramId, WaitedChild> m_waited;
    // Collects the children nobody waits for.
    ChildReaper m_reaper;
};

}
