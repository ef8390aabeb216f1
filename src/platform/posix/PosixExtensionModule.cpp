#include "platform/posix/PosixExtensionModule.h"

#include "platform/posix/ExtensionEventMailbox.h"
#include "platform/posix/FaultGuard.h"

#include <cstring>
#include <dlfcn.h>

namespace velmora {

namespace {

// The most of a name the runtime reads from the library.
constexpr std::size_t LongestNameRead = 255;

template <class Function>
Function Export(void* handle, char const* name)
{
    return reinterpret_cast<Function>(::dlsym(handle, name));
}

// What crosses the fault guard: plain values only, since a fault skips destructors.
struct InitCall {
    velmora_init_function init;
    std::uintptr_t window;
    char const* parameter;
    std::int32_t argumentCount { 0 };
    std::int32_t bufferSize { 0 };
    char const* name { nullptr };
    std::size_t nameLength { 0 };
};

struct CommandCall {
    velmora_command_function command;
    char* block;
    std::int32_t status { 0 };
};

struct FunctionCall {
    velmora_function_function function;
    velmora_status_function status;
    char* block;
    char const* result { nullptr };
    std::size_t resultLength { 0 };
    std::int32_t statusValue { 0 };
};

void CallInit(void* context)
{
    auto& call = *static_cast<InitCall*>(context);
    call.name = call.init(call.window, ExtensionEventMailbox::RaiseEvent, call.parameter, &call.argumentCount, &call.bufferSize);
    // Measured under the guard: a bad pointer faults here, not in the copy after it.
    call.nameLength = call.name ? ::strnlen(call.name, LongestNameRead) : 0;
}

void CallCommand(void* context)
{
    auto& call = *static_cast<CommandCall*>(context);
    call.status = call.command(call.block);
}

void CallFunction(void* context)
{
    auto& call = *static_cast<FunctionCall*>(context);
    call.result = call.function(call.block);
    call.resultLength = call.result ? std::strlen(call.result) : 0;
}

void CallStatus(void* context)
{
    auto& call = *static_cast<FunctionCall*>(context);
    call.statusValue = call.status();
}

}

PosixExtensionModule::PosixExtensionModule(void* handle, velmora_init_function init)
    : m_handle(handle)
    , m_init(init)
    , m_command(Export<velmora_command_function>(handle, "CommandProc"))
    , m_function(Export<velmora_function_function>(handle, "FuncProc"))
    , m_status(Export<velmora_status_function>(handle, "StatProc"))
{
}

PosixExtensionModule::~PosixExtensionModule()
{
    ::dlclose(m_handle);
}

std::optional<ExtensionAnnouncement> PosixExtensionModule::Initialise(std::uint64_t applicationWindow, std::string const& parameter)
{
    InitCall call { m_init, static_cast<std::uintptr_t>(applicationWindow), parameter.c_str() };
    if (!CallCatchingFaults(CallInit, &call))
        return std::nullopt;
    return ExtensionAnnouncement { std::string(call.name ? call.name : "", call.nameLength), call.argumentCount, call.bufferSize };
}

std::optional<std::int32_t> PosixExtensionModule::RunCommand(std::string const& argumentBlock)
{
    if (!m_command)
        return std::nullopt;
    char* block = m_block.Hold(argumentBlock);
    if (!block)
        return std::nullopt;
    CommandCall call { m_command, block };
    if (!CallCatchingFaults(CallCommand, &call) || !m_block.Intact())
        return std::nullopt;
    return call.status;
}

std::optional<ExtensionFunctionAnswer> PosixExtensionModule::RunFunction(std::string const& argumentBlock)
{
    if (!m_function || !m_status)
        return std::nullopt;
    char* block = m_block.Hold(argumentBlock);
    if (!block)
        return std::nullopt;
    FunctionCall call { m_function, m_status, block };
    if (!CallCatchingFaults(CallFunction, &call))
        return std::nullopt;
    // Copied before StatProc runs: the library may reuse the result's buffer, and the
    // result may lie in the block itself.
    ExtensionFunctionAnswer answer { std::string(call.result ? call.result : "", call.resultLength), 0 };
    if (!CallCatchingFaults(CallStatus, &call) || !m_block.Intact())
        return std::nullopt;
    answer.status = call.statusValue;
    return answer;
}

}
