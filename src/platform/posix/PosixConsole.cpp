#include "platform/posix/PosixConsole.h"

#include <string>
#include <unistd.h>

namespace velmora {

void PosixConsole::WriteError(std::string_view line)
{
    std::string text(line);
    text += '\n';
    std::size_t written = 0;
    while (written < text.size()) {
        ssize_t count = ::write(STDERR_FILENO, text.data() + written, text.size() - written);
        if (count <= 0)
            return;
        written += static_cast<std::size_t>(count);
    }
}

}
