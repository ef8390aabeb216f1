#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace velmora {

// What a library's Init answered.
struct ExtensionAnnouncement {
    std::string name;  // as returned, up to its NUL; empty when Init returned none
    std::int32_t argumentCount { 0 };
    std::int32_t bufferSize { 0 };
};

// What FuncProc and StatProc answered for one function call.
struct ExtensionFunctionAnswer {
    std::string result;  // empty when FuncProc returned none
    std::int32_t status { 0 };
};

// One loaded extension library; destroying it releases the library without notice.
// The calls hand the library its own copy of the argument block's bytes, which it may
// write to during the call; nothing it writes there comes back. A call that writes
// outside the block, or frees it, fails as a fault does.
class ExtensionModule {
public:
    virtual ~ExtensionModule() = default;
    // Calls Init. Nothing when Init faulted or threw: the library's state is then unknown.
    virtual std::optional<ExtensionAnnouncement> Initialise(std::uint64_t applicationWindow, std::string const& parameter) = 0;
    // CommandProc's status. Nothing when the library has no CommandProc, faulted in it or
    // threw out of it, or no block could be made.
    virtual std::optional<std::int32_t> RunCommand(std::string const& argumentBlock) = 0;
    // FuncProc's result, then StatProc's status. Nothing when either export is missing
    // or faulted or threw, or no block could be made.
    virtual std::optional<ExtensionFunctionAnswer> RunFunction(std::string const& argumentBlock) = 0;
};

// Loads extension libraries and passes on the events they raise.
class ExtensionLoader {
public:
    enum class Refusal { NotLoadable, NoInit };

    virtual ~ExtensionLoader() = default;
    // Loads the library file: a path with "/" as given, a bare name through the system's
    // library search. A library without Init is released again at once.
    virtual std::variant<std::unique_ptr<ExtensionModule>, Refusal> Load(std::string const& file) = 0;
    // The latest event text a library raised that has not been taken yet. Libraries may
    // raise events from any thread; this is asked on the interpreter's.
    virtual std::optional<std::string> TakeEvent() = 0;
    // A flag that is set whenever an event waits to be taken and stays valid as long as the
    // loader, so that the check before every line is one load; null: ask TakeEvent instead.
    virtual std::atomic<bool> const* EventWaiting() const { return nullptr; }
};

}
