#pragma once

namespace velmora {

class Clock;
class Console;
class FileSystem;
class ProcessControl;
class SystemFacts;
class UserInterface;

// The adapters a run talks to; wired once by the process entry.
struct Ports {
    UserInterface& userInterface;
    FileSystem& fileSystem;
    Console& console;
    ProcessControl& processControl;
    SystemFacts& systemFacts;
    Clock& clock;
};

}
