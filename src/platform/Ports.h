#pragma once

namespace velmora {

class AudioOutput;
class Clock;
class Console;
class ConversationClient;
class FileManager;
class FileSystem;
class PowerControl;
class ProcessControl;
class ProgramStarter;
class RegistryStore;
class SystemFacts;
class UserInterface;
class WindowSystem;

// The adapters a run talks to; wired once by the process entry.
struct Ports {
    UserInterface& userInterface;
    FileSystem& fileSystem;
    FileManager& fileManager;
    Console& console;
    ProcessControl& processControl;
    SystemFacts& systemFacts;
    Clock& clock;
    RegistryStore& registry;
    ProgramStarter& programStarter;
    ConversationClient& conversations;
    AudioOutput& audio;
    PowerControl& power;
    WindowSystem& windows;
};

}
