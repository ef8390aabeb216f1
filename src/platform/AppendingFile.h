#pragma once

#include <string_view>

namespace velmora {

// A file that only grows, such as a transcript: each piece is written at its end at once,
// so that a reader sees it even when the run is killed afterwards.
class AppendingFile {
public:
    virtual ~AppendingFile() = default;

    // False when the piece could not be written whole.
    virtual bool Append(std::string_view bytes) = 0;
};

}
