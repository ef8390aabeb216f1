// Feeds arbitrary files to the script loader: the payload reader and the plain-text
// check. Whatever the bytes, it must stay inside the file, read each byte about once,
// and give back no more text than the file holds.

#include "../unit/MemoryReadableFile.h"

#include "host/PayloadFormat.h"
#include "host/ScriptPayload.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    using namespace velmora;
    testing::MemoryReadableFile file(std::string(reinterpret_cast<char const*>(data), size));
    if (auto lines = ReadPayloadScript(file)) {
        std::size_t text = 0;
        for (auto const& line : *lines)
            text += line.size();
        if (text > size)
            std::abort();
    }
    if (file.bytesRead > size + payload::BlockHeaderSize)
        std::abort();
    testing::MemoryReadableFile again(std::string(reinterpret_cast<char const*>(data), size));
    (void)ReadPlainText(again);
    return 0;
}
