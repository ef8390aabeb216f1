#include "windows/Keystrokes.h"

#include "interp/Runtime.h"
#include "interp/WaitLoop.h"
#include "platform/Ports.h"
#include "platform/TextEncoding.h"
#include "platform/WindowSystem.h"
#include "windows/WindowReference.h"

#include <array>
#include <cstdint>
#include <string>

namespace velmora {

namespace {

// Key-code bytes of a keystroke text.
constexpr unsigned FirstModifierByte = 250;  // 250/251 Shift, 252/253 Ctrl, 254/255 Alt: down/up
constexpr unsigned FirstNamedKeyByte = 240;  // Home ... Delete
constexpr unsigned FirstFunctionKeyByte = 228;  // F1 ... F12
constexpr unsigned FunctionKeyOffset = 116;  // byte - 116 is the virtual key of F1 ... F12
constexpr unsigned FirstCharacterByte = 32;

constexpr std::array<int, 3> ModifierKeys { 16, 17, 18 };  // Shift, Ctrl, Alt
// Home, End, Up, Down, Left, Right, Page Up, Page Down, Insert, Delete.
constexpr std::array<int, 10> NamedKeys { 36, 35, 38, 40, 37, 39, 33, 34, 45, 46 };

// Once a text has borrowed a key for a character the layout lacks, the target gets this
// long to read the key before the key is given back: a busy target reads the changed
// keyboard map only when it reaches the keys.
constexpr std::int32_t BorrowedKeyGrace = 500;

bool IsCharacterByte(unsigned byte)
{
    return byte >= FirstCharacterByte && byte < FirstFunctionKeyByte;
}

// The length of the UTF-8 character at the start of bytes when all of its bytes are
// character bytes and it is well formed; 0 otherwise.
std::size_t Utf8Length(std::string_view bytes, char32_t& character)
{
    auto byte = [&](std::size_t index) { return static_cast<unsigned char>(bytes[index]); };
    unsigned first = byte(0);
    std::size_t length = first >= 0xE0 ? 3 : first >= 0xC2 ? 2 : 0;
    if (first < 0x80) {
        character = first;
        return 1;
    }
    if (length == 0 || bytes.size() < length)
        return 0;
    char32_t value = first & (length == 2 ? 0x1F : 0x0F);
    for (std::size_t index = 1; index < length; ++index) {
        if ((byte(index) & 0xC0) != 0x80 || !IsCharacterByte(byte(index)))
            return 0;
        value = (value << 6) | (byte(index) & 0x3F);
    }
    // Overlong forms and surrogate halves are no characters.
    if ((length == 3 && value < 0x800) || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    character = value;
    return length;
}

char32_t Windows1252Character(unsigned char byte)
{
    std::string text = Windows1252ToUtf8(std::string(1, static_cast<char>(byte)));
    char32_t character = byte;
    Utf8Length(text, character);
    return character;
}

class Typist {
public:
    Typist(Runtime& runtime)
        : m_runtime(runtime)
        , m_windows(runtime.ports.windows)
    {
    }

    void Type(std::string_view text)
    {
        for (std::size_t index = 0; index < text.size();) {
            PacedWait(m_runtime, m_runtime.options.keyDelay);
            auto byte = static_cast<unsigned char>(text[index]);
            if (byte >= FirstModifierByte) {
                unsigned which = byte - FirstModifierByte;
                bool down = which % 2 == 0;
                int key = ModifierKeys[which / 2];
                m_windows.PressKey(key, down);
                m_heldModifiers[which / 2] = down;
                m_held = down;
            } else if (byte >= FirstNamedKeyByte) {
                Tap(NamedKeys[byte - FirstNamedKeyByte]);
            } else if (byte >= FirstFunctionKeyByte) {
                Tap(static_cast<int>(byte - FunctionKeyOffset));
            } else if (byte < FirstCharacterByte) {
                Tap(byte);
            } else {
                index += TypeCharacter(text.substr(index)) - 1;
            }
            ++index;
        }
    }

    // Leaves no key down and no key lent once the text is typed.
    void Finish(bool interrupted)
    {
        for (std::size_t which = 0; which < ModifierKeys.size(); ++which) {
            if (m_heldModifiers[which])
                m_windows.PressKey(ModifierKeys[which], false);
        }
        if (m_borrowed) {
            if (!interrupted)
                PacedWait(m_runtime, BorrowedKeyGrace);
            m_windows.EndTyping();
        }
    }

private:
    void Tap(int virtualKey)
    {
        m_windows.PressKey(virtualKey, true);
        m_windows.PressKey(virtualKey, false);
    }

    // Types the character at the start of bytes; its length in bytes. Each further byte
    // of a UTF-8 character gets its pause as well.
    std::size_t TypeCharacter(std::string_view bytes)
    {
        char32_t character = 0;
        std::size_t length = Utf8Length(bytes, character);
        if (length == 0) {
            character = Windows1252Character(static_cast<unsigned char>(bytes.front()));
            length = 1;
        }
        for (std::size_t extra = 1; extra < length; ++extra)
            PacedWait(m_runtime, m_runtime.options.keyDelay);
        // While the text holds a modifier down, characters get no Shift or AltGr added.
        m_borrowed = m_windows.TypeCharacter(character, !m_held) || m_borrowed;
        return length;
    }

    Runtime& m_runtime;
    WindowSystem& m_windows;
    bool m_held { false };
    std::array<bool, 3> m_heldModifiers {};
    bool m_borrowed { false };
};

}

bool SendKeystrokes(Runtime& runtime, WindowTarget const& target, std::string_view text)
{
    if (!ActivateWindow(runtime, target))
        return false;
    Typist typist(runtime);
    try {
        typist.Type(text);
    } catch (...) {
        // A run that ends while typing (the robot failing) leaves the keyboard as it was.
        typist.Finish(true);
        throw;
    }
    typist.Finish(false);
    SettleInput(runtime);
    return true;
}

}
