// Feeds arbitrary files to the program icon reader. Whatever the bytes, it must stay
// inside the file and give back either nothing or a well-formed icon file: a directory of
// 6 + 16 x count bytes, then the images one after another, each taken from the file and
// all of them together no larger than it.

#include "executables/ProgramIcon.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

namespace {

std::size_t Field(std::string const& icon, std::size_t offset, int width)
{
    if (offset + static_cast<std::size_t>(width) > icon.size())
        std::abort();
    std::size_t value = 0;
    for (int index = width - 1; index >= 0; --index)
        value = value << 8 | static_cast<unsigned char>(icon[offset + static_cast<std::size_t>(index)]);
    return value;
}

bool Within(std::string_view file, std::string_view image)
{
    std::boyer_moore_horspool_searcher searcher(image.begin(), image.end());
    return std::search(file.begin(), file.end(), searcher) != file.end();
}

}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string_view file(reinterpret_cast<char const*>(data), size);
    std::string icon = velmora::FirstProgramIcon(file);
    if (icon.empty())
        return 0;
    std::size_t count = Field(icon, 4, 2);
    if (Field(icon, 0, 2) != 0 || Field(icon, 2, 2) != 1 || count == 0)
        std::abort();
    std::size_t offset = 6 + 16 * count;
    if (icon.size() < offset || icon.size() - offset > size)
        std::abort();
    for (std::size_t index = 0; index < count; ++index) {
        std::size_t imageSize = Field(icon, 6 + 16 * index + 8, 4);
        if (Field(icon, 6 + 16 * index + 12, 4) != offset || imageSize == 0 || imageSize > icon.size() - offset)
            std::abort();
        if (!Within(file, std::string_view(icon).substr(offset, imageSize)))
            std::abort();
        offset += imageSize;
    }
    if (offset != icon.size())
        std::abort();
    return 0;
}
