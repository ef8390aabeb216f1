#pragma once

#include <set>
#include <string>

namespace velmora {

// Temporary files of replacing writes carry the writer's process id in their name and
// hold a lock while they live. A run killed half-way leaves its temporary file behind; the
// next write into that folder removes it. A file is only removed when its name has one of
// the two forms below, it belongs to this user, its process no longer exists and nobody
// holds its lock, so a live writer's file (in another container too) and a user's file
// stay.
class LeftoverSweeper {
public:
    // ".NAME.PID-" for the replacement of NAME; a counter and ".tmp" follow.
    static std::string ReplacementPrefix(std::string const& name);
    // ".velmora-copy-PID-XXXXXX", a pattern for mkstemp.
    static std::string CopyPattern();
    // Marks a new temporary file as in use for as long as the descriptor stays open.
    static void HoldWhileWriting(int descriptor);

    // Sweeps the folder, at most once in this process.
    void Sweep(std::string const& folder);

private:
    std::set<std::string> m_swept;
};

}
