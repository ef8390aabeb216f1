#include "interp/LineTrace.h"

#include "interp/Runtime.h"
#include "platform/AppendingFile.h"
#include "platform/Console.h"

namespace velmora {

LineTrace::LineTrace(Console& console, std::unique_ptr<AppendingFile> file)
    : m_console(console)
    , m_file(std::move(file))
{
}

LineTrace::~LineTrace() = default;

std::string LineTrace::Prefix(int line) const
{
    return std::string(static_cast<std::size_t>(m_depth) * 2, ' ') + std::to_string(line + 1);
}

void LineTrace::Write(std::string const& text)
{
    if (m_file)
        m_file->Append(text + '\n');
    else
        m_console.WriteError(text);
}

void LineTrace::Before(Runtime const& runtime, int line)
{
    // The depth of the calls open when the line starts: a GOSUB line stands at its caller's.
    m_depth = runtime.GosubDepth;
    Write(Prefix(line) + ": " + runtime.ScriptStore[static_cast<std::size_t>(line)]);
}

void LineTrace::After(Runtime const& runtime, int line, bool expanded)
{
    if (expanded && runtime.LineText != runtime.ScriptStore[static_cast<std::size_t>(line)])
        Write(Prefix(line) + "= " + runtime.LineText);
    std::string reason = runtime.failureReason.empty() ? std::string {} : " (" + runtime.failureReason + ")";
    if (runtime.ErrorCode > 0)
        Write(Prefix(line) + "! error " + std::to_string(runtime.ErrorCode) + reason);
    else if (!runtime.failureReason.empty())
        Write(Prefix(line) + "! failed" + reason);
}

}
