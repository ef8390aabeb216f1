#pragma once

#include "platform/UserInterface.h"

#include <cstdint>
#include <string>

namespace velmora {

class Runtime;

// Buttons, default, icon and modality of a style number (its low 16 bits).
MessageBoxRequest DecodeMessageBoxStyle(std::int32_t style);

// The one modal message box. An empty text sets ErrorCode 2 and shows nothing (answer 0).
int ShowMessageBox(Runtime& runtime, std::string const& caption, std::string const& text, std::int32_t style);

// Replaces each "%3d" of a report pattern by the next number, right-aligned in three places.
std::string FormatReport(std::string_view pattern, std::initializer_list<std::int32_t> numbers);

}
