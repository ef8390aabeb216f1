#include "platform/x11/X11Keyboard.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <array>

namespace velmora {

namespace {

struct VirtualKeyRow {
    int virtualKey;
    KeySym symbol;
};

// The virtual keys scripts name, by the number Windows gives them.
constexpr std::array<VirtualKeyRow, 29> VirtualKeys { {
    { 8, XK_BackSpace }, { 9, XK_Tab }, { 13, XK_Return }, { 16, XK_Shift_L }, { 17, XK_Control_L },
    { 18, XK_Alt_L }, { 27, XK_Escape }, { 33, XK_Prior }, { 34, XK_Next }, { 35, XK_End },
    { 36, XK_Home }, { 37, XK_Left }, { 38, XK_Up }, { 39, XK_Right }, { 40, XK_Down },
    { 45, XK_Insert }, { 46, XK_Delete }, { 112, XK_F1 }, { 113, XK_F2 }, { 114, XK_F3 },
    { 115, XK_F4 }, { 116, XK_F5 }, { 117, XK_F6 }, { 118, XK_F7 }, { 119, XK_F8 },
    { 120, XK_F9 }, { 121, XK_F10 }, { 122, XK_F11 }, { 123, XK_F12 },
} };

// Characters whose layouts name them by an older symbol than the Unicode one.
constexpr std::array<std::pair<char32_t, KeySym>, 1> LegacySymbols { { { 0x20AC, XK_EuroSign } } };

// Where a level lives among a key's symbols in the core mapping XKB gives out.
constexpr std::array<int, 4> LevelColumns { 0, 1, 4, 5 };

// The symbol of a character: Latin-1 keeps its number, others the Unicode range.
KeySym SymbolOf(char32_t character)
{
    if ((character >= 0x20 && character <= 0x7E) || (character >= 0xA0 && character <= 0xFF))
        return character;
    return 0x01000000 | character;
}

}

X11Keyboard::X11Keyboard(Display* display)
    : m_display(display)
{
}

X11Keyboard::~X11Keyboard()
{
    Restore();
}

void X11Keyboard::ReadLayout()
{
    if (m_layoutRead)
        return;
    int lastKey = 0;
    XDisplayKeycodes(m_display, &m_firstKey, &lastKey);
    int count = lastKey - m_firstKey + 1;
    KeySym* symbols = XGetKeyboardMapping(m_display, static_cast<KeyCode>(m_firstKey), count, &m_symbolsPerKey);
    m_layout.assign(symbols, symbols + count * m_symbolsPerKey);
    XFree(symbols);
    m_emptyKeys.clear();
    for (int index = count - 1; index >= 0; --index) {
        bool empty = true;
        for (int column = 0; column < m_symbolsPerKey; ++column)
            empty = empty && m_layout[static_cast<std::size_t>(index * m_symbolsPerKey + column)] == NoSymbol;
        if (empty)
            m_emptyKeys.push_back(static_cast<KeyCode>(m_firstKey + index));
    }
    m_layoutRead = true;
}

bool X11Keyboard::Find(KeySym symbol, Placement& placement) const
{
    int count = m_symbolsPerKey ? static_cast<int>(m_layout.size()) / m_symbolsPerKey : 0;
    for (std::size_t level = 0; level < LevelColumns.size(); ++level) {
        int column = LevelColumns[level];
        if (column >= m_symbolsPerKey)
            break;
        for (int index = 0; index < count; ++index) {
            if (m_layout[static_cast<std::size_t>(index * m_symbolsPerKey + column)] == symbol) {
                placement = { static_cast<KeyCode>(m_firstKey + index), static_cast<int>(level) };
                return true;
            }
        }
    }
    return false;
}

void X11Keyboard::Press(KeyCode key, bool down)
{
    XTestFakeKeyEvent(m_display, key, down ? True : False, CurrentTime);
}

void X11Keyboard::Tap(KeyCode key)
{
    Press(key, true);
    Press(key, false);
    XFlush(m_display);
}

void X11Keyboard::PressVirtualKey(int virtualKey, bool down)
{
    for (VirtualKeyRow const& row : VirtualKeys) {
        if (row.virtualKey != virtualKey)
            continue;
        KeyCode key = XKeysymToKeycode(m_display, row.symbol);
        if (key != 0) {
            Press(key, down);
            XFlush(m_display);
        }
        return;
    }
}

KeyCode X11Keyboard::BorrowKey(KeySym symbol)
{
    if (auto found = m_borrowed.find(symbol); found != m_borrowed.end())
        return found->second;
    if (m_emptyKeys.empty()) {
        // Every free key is lent: give them back and start over.
        Restore();
        ReadLayout();
        if (m_emptyKeys.empty())
            return 0;
    }
    KeyCode key = m_emptyKeys.back();
    m_emptyKeys.pop_back();
    std::vector<KeySym> symbols(static_cast<std::size_t>(m_symbolsPerKey), symbol);
    XChangeKeyboardMapping(m_display, key, m_symbolsPerKey, symbols.data(), 1);
    XSync(m_display, False);
    m_borrowed[symbol] = key;
    return key;
}

bool X11Keyboard::TypeCharacter(char32_t character, bool addModifiers)
{
    ReadLayout();
    Placement placement;
    KeySym symbol = SymbolOf(character);
    bool found = Find(symbol, placement);
    for (auto const& [legacyCharacter, legacySymbol] : LegacySymbols) {
        if (!found && legacyCharacter == character) {
            symbol = legacySymbol;
            found = Find(symbol, placement);
        }
    }
    if (!found) {
        KeyCode key = BorrowKey(symbol);
        if (key == 0)
            return false;
        Tap(key);
        return true;
    }
    std::vector<KeyCode> modifiers;
    if (addModifiers) {
        if (placement.level >= 2)
            modifiers.push_back(XKeysymToKeycode(m_display, XK_ISO_Level3_Shift));
        if (placement.level % 2 == 1)
            modifiers.push_back(XKeysymToKeycode(m_display, XK_Shift_L));
    }
    for (KeyCode modifier : modifiers)
        Press(modifier, true);
    Press(placement.key, true);
    Press(placement.key, false);
    for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier)
        Press(*modifier, false);
    XFlush(m_display);
    return false;
}

void X11Keyboard::Restore()
{
    if (!m_borrowed.empty()) {
        std::vector<KeySym> empty(static_cast<std::size_t>(m_symbolsPerKey), NoSymbol);
        for (auto const& [symbol, key] : m_borrowed)
            XChangeKeyboardMapping(m_display, key, m_symbolsPerKey, empty.data(), 1);
        XSync(m_display, False);
        m_borrowed.clear();
    }
    m_layoutRead = false;
}

}
