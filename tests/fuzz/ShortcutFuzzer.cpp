// Feeds arbitrary files to the shortcut reader. Whatever the bytes, it must stay inside
// them, and what it reads must survive being written and read again unchanged.

#include "shortcuts/ShellLinkReader.h"
#include "shortcuts/ShellLinkWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string_view file(reinterpret_cast<char const*>(data), size);
    auto link = velmora::ShellLinkReader::Read(file);
    if (!link)
        return 0;
    // A target with a NUL cannot be written; the reader never gives one from the link
    // information, but a relative path may hold one.
    auto written = velmora::ShellLinkWriter::Write(*link);
    if (!written) {
        if (link->target.find('\0') == std::string::npos)
            std::abort();
        return 0;
    }
    if (velmora::ShellLinkReader::Read(*written) != link)
        std::abort();
    return 0;
}
