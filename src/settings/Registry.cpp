#include "settings/Registry.h"

#include "interp/FunctionEntry.h"
#include "interp/Commands.h"
#include "interp/Conversions.h"
#include "interp/ErrorCodes.h"
#include "interp/KeywordTable.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "interp/Text.h"
#include "platform/Ports.h"

#include <cstdint>
#include <string>

namespace velmora {

namespace {


constexpr std::string_view RootWordTable = "ROOTCURUSERSLOCALSTATS";
constexpr auto SubCommands = ListKeywords("WRITEDELETE", { "WRITE", "DELETE" });
enum RegistrySubCommand { SubCommandWrite = SubCommands.At("WRITE"), SubCommandDelete = SubCommands.At("DELETE") };

bool IsDefaultRootWord(std::string_view word) { return EqualIgnoringCase(word, "DEFAULT"); }

// Names reach the store as the system's C strings would: up to their first NUL.
std::string PlatformName(std::string_view text) { return TextUpToNul(text); }

std::string DwordBytes(std::int32_t value)
{
    auto bits = static_cast<std::uint32_t>(value);
    std::string bytes(4, '\0');
    for (std::size_t index = 0; index < 4; ++index)
        bytes[index] = static_cast<char>((bits >> (8 * index)) & 0xFF);
    return bytes;
}

std::int32_t DwordFromBytes(std::string_view bytes)
{
    std::uint32_t bits = 0;
    for (std::size_t index = 0; index < 4 && index < bytes.size(); ++index)
        bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[index])) << (8 * index);
    return static_cast<std::int32_t>(bits);
}

void WriteRegistryValue(Runtime& runtime, RegistryRoot root, std::string const& subKey)
{
    RegistryStore& store = runtime.ports.registry;
    runtime.SuccessFlag = store.CreateKey(root, subKey);
    if (!runtime.SuccessFlag)
        return;
    std::string name = PlatformName(NextArgument(runtime));
    std::string data = NextArgument(runtime);

    // The type of a value that exists is kept; a new value is always text.
    std::optional<RegistryValue> existing = store.ReadValue(root, subKey, name);
    runtime.SuccessFlag = existing.has_value();
    std::uint32_t type = existing ? existing->type : RegSz;
    switch (type) {
    case RegSz:
        data.push_back('\0');
        runtime.SuccessFlag = store.WriteValue(root, subKey, name, { RegSz, std::move(data) });
        break;
    case RegDword: {
        std::int32_t number = TextToInteger(data);
        if (number == NotNumeric) {
            FailLine(runtime, ErrorInvalidValue);
            return;
        }
        runtime.SuccessFlag = store.WriteValue(root, subKey, name, { RegDword, DwordBytes(number) });
        break;
    }
    case RegBinary: {
        // The bytes go into a block of RegBufSize bytes: without one nothing is written.
        if (runtime.options.registryBufferSize <= 0) {
            runtime.SuccessFlag = false;
            return;
        }
        std::string bytes(1, static_cast<char>(TextToInteger(data) & 0xFF));
        for (std::string next = NextArgument(runtime); !next.empty(); next = NextArgument(runtime))
            bytes.push_back(static_cast<char>(TextToInteger(next) & 0xFF));
        // More bytes than the block holds: refused whole rather than stored cut short.
        if (bytes.size() > static_cast<std::size_t>(runtime.options.registryBufferSize)) {
            runtime.SuccessFlag = false;
            return;
        }
        runtime.SuccessFlag = store.WriteValue(root, subKey, name, { RegBinary, std::move(bytes) });
        break;
    }
    default:
        FailLine(runtime, ErrorInvalidValue);
        break;
    }
}

}

std::optional<RegistryRoot> RegistryRootFromWord(std::string_view word)
{
    switch (KeywordPosition(RootWordTable, word)) {
    case KeywordAt(RootWordTable, "ROOT"):
        return RegistryRoot::ClassesRoot;
    case KeywordAt(RootWordTable, "CURUSER"):
        return RegistryRoot::CurrentUser;
    case KeywordAt(RootWordTable, "USERS"):
        return RegistryRoot::Users;
    case KeywordAt(RootWordTable, "LOCAL"):
        return RegistryRoot::LocalMachine;
    case KeywordAt(RootWordTable, "STATS"):
        return RegistryRoot::DynData;
    default:
        return std::nullopt;
    }
}

void RegistryCommand(Runtime& runtime, CommandEntry const&)
{
    std::string subCommand = RequiredArgument(runtime);
    std::string rootWord = RequiredArgument(runtime);
    std::string subKey = RequiredArgument(runtime);
    if (runtime.ErrorCode != ErrorNone)
        return;
    if (IsDefaultRootWord(rootWord)) {
        rootWord = "CURUSER";
        subKey = std::string(UserScriptsKey) + subKey;
    }
    std::optional<RegistryRoot> root = RegistryRootFromWord(rootWord);
    if (!root) {
        FailLine(runtime, ErrorUnknownSubCommand);
        return;
    }
    subKey = PlatformName(subKey);
    switch (LookupSubKeyword(runtime, subCommand, SubCommands.table)) {
    case SubCommandWrite:
        WriteRegistryValue(runtime, *root, subKey);
        break;
    case SubCommandDelete:
        runtime.SuccessFlag = runtime.ports.registry.DeleteKey(*root, subKey) == RegistryOutcome::Done;
        break;
    default:
        if (runtime.ErrorCode == ErrorNone)
            FailLine(runtime, ErrorUnknownSubCommand);
        break;
    }
}

void RegistryReadFunction(Runtime& runtime, FunctionEntry const&)
{
    std::string rootWord = NextFunctionArgument(runtime);
    std::string subKey = NextFunctionArgument(runtime);
    if (IsDefaultRootWord(rootWord)) {
        rootWord = "CURUSER";
        subKey = std::string(UserScriptsKey) + subKey;
    }
    std::string name = PlatformName(NextFunctionArgument(runtime));
    runtime.FunctionResult = NextFunctionArgument(runtime);

    std::optional<RegistryRoot> root = RegistryRootFromWord(rootWord);
    if (!root) {
        FailLine(runtime, ErrorInvalidValue);
        return;
    }
    if (subKey.empty()) {
        FailLine(runtime, ErrorFunctionArgumentMissing);
        return;
    }
    subKey = PlatformName(subKey);
    RegistryStore& store = runtime.ports.registry;
    runtime.SuccessFlag = store.KeyExists(*root, subKey);
    if (!runtime.SuccessFlag)
        return;
    if (runtime.options.registryBufferSize <= 0) {
        runtime.SuccessFlag = false;
        return;
    }
    std::optional<RegistryValue> value = store.ReadValue(*root, subKey, name);
    // A value larger than the read buffer cannot be read at all.
    runtime.SuccessFlag = value && value->data.size() <= static_cast<std::size_t>(runtime.options.registryBufferSize);
    if (!runtime.SuccessFlag)
        return;
    switch (value->type) {
    case RegSz:
        runtime.FunctionResult = TextUpToNul(value->data);
        break;
    case RegBinary:
        if (!value->data.empty()) {
            std::string bytes;
            for (char byte : value->data) {
                if (!bytes.empty())
                    bytes.push_back(',');
                bytes += IntegerToText(static_cast<unsigned char>(byte));
            }
            runtime.FunctionResult = std::move(bytes);
        }
        break;
    case RegDword:
        runtime.FunctionResult = IntegerToText(DwordFromBytes(value->data));
        break;
    default:
        break;
    }
}

TableWords RegistrySubCommandWords()
{
    return SubCommands.Words();
}

}
