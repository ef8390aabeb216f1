#include "interp/FunctionCall.h"

#include "interp/ErrorCodes.h"
#include "interp/CallResultScope.h"
#include "interp/Runtime.h"
#include "interp/Text.h"
#include "interp/ExtensionLibrary.h"

namespace velmora {

namespace {

// Longer than every function table: a name this long selects no built-in function, and
// it is longer than every extension name too.
constexpr std::size_t LongestName = 128;

std::size_t HashName(std::string_view name)
{
    std::size_t hash = 2166136261u;
    for (char character : name)
        hash = (hash ^ static_cast<unsigned char>(character)) * 16777619u;
    return hash;
}

}

FunctionHandle FunctionNameCache::Find(FunctionLibrary const& library, std::string_view rawName)
{
    Entry& entry = m_entries[HashName(rawName) % m_entries.size()];
    if (entry.filled && entry.rawName == rawName)
        return entry.handle;
    entry.rawName.assign(rawName);
    entry.handle = library.Find(UpperCase(rawName));
    entry.filled = true;
    return entry.handle;
}

void EvaluateFunction(Runtime& runtime)
{
    CallResultScope result(runtime);
    int start = runtime.ScanPos;
    int position = start + 2;
    int length = runtime.LineLength();
    char const* text = runtime.LineText.data();
    while (position < length && text[position - 1] != '(')
        ++position;
    if (position >= length) {
        FailLine(runtime, ErrorFunctionWithoutParenthesis);
        runtime.ScanPos = std::min(position, length);
        return;
    }
    std::string_view rawName(text + start, static_cast<std::size_t>(position - start - 1));
    bool nameFits = rawName.size() <= LongestName;
    FunctionHandle function = nameFits ? runtime.functionNames.Find(runtime.functions, rawName) : nullptr;
    // The extension walk below compares names; keep one that outlives the splices.
    std::string name = function ? std::string {} : std::string(rawName);
    runtime.ScanPos = position;

    if (!function || !runtime.functions.Call(runtime, function)) {
        FailLine(runtime, ErrorUnknownFunction);
        for (auto& extension : runtime.extensions) {
            if (nameFits && EqualIgnoringCase(extension->Name(), name)) {
                runtime.ErrorCode = ErrorNone;
                extension->EvaluateFunction(runtime);
                break;
            }
        }
    }

    auto spliceStart = static_cast<std::size_t>(start - 1);
    auto spliceLength = static_cast<std::size_t>(runtime.ScanPos - start + 1);
    std::string const& resultText = result.Text();
    runtime.LineText.replace(spliceStart, spliceLength, resultText);
    runtime.ScanPos = start + static_cast<int>(resultText.size()) - 1;
}

}
