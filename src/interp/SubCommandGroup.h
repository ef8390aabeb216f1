#pragma once

#include "interp/ErrorCodes.h"
#include "interp/TableWords.h"

#include <string_view>

namespace velmora {

// The words one command takes to choose what it does.
struct SubCommandGroup {
    std::string_view command;
    int argument { 1 };    // which of the command's arguments holds the word
    TableWords words;
    // What a word the table selects nothing with sets; none when the command takes such a
    // word as no word at all.
    RunTimeError unknownWord { ErrorUnknownSubCommand };
    // Set instead, whatever the word, while no dialog is open; none when no dialog is needed.
    RunTimeError withoutDialog { ErrorNone };
};

}
