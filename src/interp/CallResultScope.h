#pragma once

#include "interp/NestingLevel.h"
#include "interp/Runtime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace velmora {

// One call under way: counts it as nested and gives it an empty result. A call made while
// another function reads its arguments keeps the outer result aside and puts it back at
// the end; a call from the line itself has no outer result to keep.
class CallResultScope {
public:
    explicit CallResultScope(Runtime& runtime)
        : m_runtime(runtime)
        , m_level(runtime.functionDepth)
    {
        if (runtime.functionDepth > 1)
            m_outer.emplace(std::move(runtime.FunctionResult), runtime.resultNumber);
        runtime.FunctionResult.clear();
        runtime.resultNumber.reset();
    }
    ~CallResultScope()
    {
        if (m_outer) {
            m_runtime.FunctionResult = std::move(m_outer->first);
            m_runtime.resultNumber = m_outer->second;
        }
    }
    CallResultScope(CallResultScope const&) = delete;
    CallResultScope& operator=(CallResultScope const&) = delete;

    // The number the function gave as its result, taken: its text is then not written.
    std::optional<std::int32_t> TakeNumber() { return std::exchange(m_runtime.resultNumber, std::nullopt); }
    // The result as text, a number written out.
    std::string& Text()
    {
        if (std::optional<std::int32_t> number = TakeNumber())
            AssignIntegerText(m_runtime.FunctionResult, *number);
        return m_runtime.FunctionResult;
    }

private:
    Runtime& m_runtime;
    NestingLevel m_level;
    std::optional<std::pair<std::string, std::optional<std::int32_t>>> m_outer;
};

}
