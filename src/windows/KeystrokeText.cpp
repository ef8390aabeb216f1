#include "windows/KeystrokeText.h"

#include "platform/TextEncoding.h"

#include <array>

namespace velmora {

namespace {

constexpr unsigned FirstModifierByte = 250;  // 250/251 Shift, 252/253 Ctrl, 254/255 Alt: down/up
constexpr unsigned FirstNamedKeyByte = 240;  // Home ... Delete
constexpr unsigned FirstFunctionKeyByte = 228;  // F1 ... F12
constexpr unsigned FunctionKeyOffset = 116;  // byte - 116 is the virtual key of F1 ... F12
constexpr unsigned FirstCharacterByte = 32;

// Home, End, Up, Down, Left, Right, Page Up, Page Down, Insert, Delete.
constexpr std::array<int, 10> NamedKeys { 36, 35, 38, 40, 37, 39, 33, 34, 45, 46 };

Keystroke KeyOfByte(unsigned char byte)
{
    Keystroke keystroke;
    if (byte >= FirstModifierByte) {
        unsigned which = byte - FirstModifierByte;
        keystroke.kind = which % 2 == 0 ? Keystroke::Kind::ModifierDown : Keystroke::Kind::ModifierUp;
        keystroke.modifier = which / 2;
        keystroke.virtualKey = ModifierVirtualKeys[keystroke.modifier];
    } else if (byte >= FirstNamedKeyByte) {
        keystroke.kind = Keystroke::Kind::Key;
        keystroke.virtualKey = NamedKeys[byte - FirstNamedKeyByte];
    } else if (byte >= FirstFunctionKeyByte) {
        keystroke.kind = Keystroke::Kind::Key;
        keystroke.virtualKey = static_cast<int>(byte - FunctionKeyOffset);
    } else if (byte < FirstCharacterByte) {
        keystroke.kind = Keystroke::Kind::Key;
        keystroke.virtualKey = byte;
    } else {
        keystroke.character = Windows1252Character(byte);
    }
    return keystroke;
}

}

std::vector<Keystroke> SplitKeystrokeText(std::string_view text)
{
    std::vector<Keystroke> keystrokes;
    for (std::size_t position = 0; position < text.size();) {
        Utf8Sequence sequence = Utf8SequenceAt(text, position);
        Keystroke keystroke;
        if (sequence.length > 0) {
            keystroke.character = sequence.character;
            keystroke.length = sequence.length;
        } else {
            keystroke = KeyOfByte(static_cast<unsigned char>(text[position]));
        }
        position += keystroke.length;
        keystrokes.push_back(keystroke);
    }
    return keystrokes;
}

}
