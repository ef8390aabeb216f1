#pragma once

#include "platform/LazyPort.h"

namespace velmora {

class AudioOutput;
class Clock;
class Console;
class ConversationClient;
class ExtensionLoader;
class FileManager;
class FileSystem;
class PowerControl;
class ProcessControl;
class ProgramStarter;
class RegistryStore;
class SystemFacts;
class UserInterface;
class WindowSystem;

// The adapters a run talks to; wired once by the process entry. The ports whose module
// is loaded on first need are reached through their LazyPort.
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
    LazyPort<ConversationClient>& conversations;
    LazyPort<AudioOutput>& audio;
    LazyPort<PowerControl>& power;
    LazyPort<WindowSystem>& windows;
    ExtensionLoader& extensions;
};

}
