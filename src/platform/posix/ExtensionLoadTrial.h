#pragma once

#include <string>

namespace velmora {

enum class LoadTrialOutcome {
    Loads,       // the library loaded and its load-time code ended normally
    Fails,       // it could not be loaded, or its load-time code faulted or ended the process
    Undecided,   // no answer in time, or no child could be made
};

// Loads the library with dlopen(flags) in a short-lived copy of this process and tells how
// that went, so that load-time code that faults never runs inside the runtime.
//
// Catching the fault inside the runtime instead is not sound: jumping out of dlopen leaves
// the loader's lock held and its list of objects half changed, and every later dlopen,
// dlsym or exception lookup on another thread (the toolkit's) would wait for that lock
// for ever. The cost of the copy: a fork per candidate file, and the library's load-time
// code runs twice, once in the copy (which ends without running any unload code).
LoadTrialOutcome TryLoadInChild(std::string const& file, int flags);

}
