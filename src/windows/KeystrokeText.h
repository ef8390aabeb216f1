#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace velmora {

// The virtual keys of Shift, Ctrl and Alt, the modifiers a text can hold down.
inline constexpr std::array<int, 3> ModifierVirtualKeys { 16, 17, 18 };

// One step of the text WINDOW SEND types.
struct Keystroke {
    enum class Kind { ModifierDown, ModifierUp, Key, Character };
    Kind kind { Kind::Character };
    // The virtual key of a modifier or a key (16 Shift, 17 Ctrl, 18 Alt, 36 Home, 112 F1 ...).
    int virtualKey { 0 };
    // A modifier's place among Shift, Ctrl and Alt.
    std::size_t modifier { 0 };
    char32_t character { 0 };
    // The bytes of the text it takes.
    std::size_t length { 1 };
};

// Splits a keystroke text. A well-formed multi-byte UTF-8 sequence is one character, even
// where its bytes on their own would be keys; any other byte is a key by its value
// (250-255 Shift, Ctrl, Alt down and up; 240-249 Home ... Delete; 228-239 F1 ... F12; below
// 32 the virtual key of that number) or a character in Windows-1252.
std::vector<Keystroke> SplitKeystrokeText(std::string_view text);

}
