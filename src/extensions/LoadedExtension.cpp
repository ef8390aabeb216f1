#include "extensions/LoadedExtension.h"

#include "extensions/ArgumentBlock.h"
#include "extensions/ExternalCommand.h"
#include "interp/ErrorCodes.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"

#include <new>

namespace velmora {

namespace {

// The block for one call, from the arguments read by nextArgument; nothing, and the line
// failed, when the library asked for more than it was granted, the block cannot be made
// or an argument's expansion failed.
std::optional<std::string> ArgumentBlockFor(Runtime& runtime, std::int32_t announcedSize, std::string (*nextArgument)(Runtime&))
{
    if (announcedSize > LargestArgumentBlock) {
        FailLine(runtime, ErrorExtensionException);
        return std::nullopt;
    }
    std::string block;
    try {
        block = BuildArgumentBlock(runtime.ExtensionBufferSize, runtime.ExtensionArgCount, [&runtime, nextArgument] { return nextArgument(runtime); });
    } catch (std::bad_alloc const&) {
        FailLine(runtime, ErrorExtensionException);
        return std::nullopt;
    }
    if (runtime.ErrorCode != ErrorNone)
        return std::nullopt;
    return block;
}

// 0 succeeds, a negative status fails quietly, a positive one is the line's error.
void TakeStatus(Runtime& runtime, std::int32_t status)
{
    runtime.SuccessFlag = status >= 0;
    if (status > 0)
        runtime.ErrorCode = status;
}

}

LoadedExtension::LoadedExtension(std::string name, std::unique_ptr<ExtensionModule> module, std::int32_t bufferSize)
    : m_name(std::move(name))
    , m_module(std::move(module))
    , m_bufferSize(bufferSize)
{
}

void LoadedExtension::RunCommand(Runtime& runtime)
{
    std::optional<std::string> block = ArgumentBlockFor(runtime, m_bufferSize, NextArgument);
    if (!block)
        return;
    std::optional<std::int32_t> status = m_module->RunCommand(*block);
    if (!status) {
        FailLine(runtime, ErrorExtensionException);
        return;
    }
    TakeStatus(runtime, *status);
}

void LoadedExtension::EvaluateFunction(Runtime& runtime)
{
    std::optional<std::string> block = ArgumentBlockFor(runtime, m_bufferSize, NextFunctionArgument);
    if (!block)
        return;
    std::optional<ExtensionFunctionAnswer> answer = m_module->RunFunction(*block);
    if (!answer) {
        FailLine(runtime, ErrorExtensionException);
        return;
    }
    runtime.FunctionResult = std::move(answer->result);
    TakeStatus(runtime, answer->status);
}

}
