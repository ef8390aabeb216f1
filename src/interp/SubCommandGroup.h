#pragma once

#include "interp/TableWords.h"

#include <string_view>

namespace velmora {

// The words one command takes to choose what it does.
struct SubCommandGroup {
    std::string_view command;
    int argument { 1 };    // which of the command's arguments holds the word
    TableWords words;
};

}
