#pragma once

#include <string_view>
#include <vector>

namespace velmora {

// The words a keyword table recognises, with the packed text they are looked up in (empty
// when the word is compared whole), for tools that read scripts without running them.
struct TableWords {
    std::string_view table;
    std::vector<std::string_view> words;
};

}
