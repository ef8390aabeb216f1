#include "extensions/ArgumentBlock.h"

#include <algorithm>

namespace velmora {

std::string BuildArgumentBlock(std::int32_t bufferSize, std::int32_t argumentCount, std::function<std::string()> const& nextArgument)
{
    auto size = static_cast<std::size_t>(bufferSize);
    std::string block(size, '\0');
    std::size_t position = 0;
    std::int32_t count = 1;
    do {
        std::string argument = nextArgument();
        // The last byte is always left for a NUL.
        std::size_t room = size - 1 - position;
        std::size_t copied = std::min(argument.size(), room);
        block.replace(position, copied, argument, 0, copied);
        position += copied + 1;  // past the NUL already there
        ++count;
    } while (count <= argumentCount && position < size);
    return block;
}

}
