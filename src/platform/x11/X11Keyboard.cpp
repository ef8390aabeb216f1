#include "platform/x11/X11Keyboard.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <memory>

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

struct KeyboardDescriptionDeleter {
    void operator()(XkbDescPtr description) const { XkbFreeKeyboard(description, 0, True); }
};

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
    m_spareKeys.clear();
    for (int index = 0; index < count; ++index) {
        auto first = m_layout.begin() + index * m_symbolsPerKey;
        if (std::all_of(first, first + m_symbolsPerKey, [](KeySym symbol) { return symbol == NoSymbol; }))
            m_spareKeys.push_back(static_cast<KeyCode>(m_firstKey + index));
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

bool X11Keyboard::Locate(char32_t character, KeySym& symbol, Placement& placement) const
{
    symbol = SymbolOf(character);
    if (Find(symbol, placement))
        return true;
    for (auto const& [legacyCharacter, legacySymbol] : LegacySymbols) {
        if (legacyCharacter == character && Find(legacySymbol, placement)) {
            symbol = legacySymbol;
            return true;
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

std::size_t X11Keyboard::ReadyCount(std::u32string_view coming) const
{
    std::size_t ready = 0;
    for (char32_t character : coming) {
        KeySym symbol = NoSymbol;
        Placement placement;
        if (!Locate(character, symbol, placement) && !m_lent.contains(symbol))
            break;
        ++ready;
    }
    return ready;
}

std::size_t X11Keyboard::Prepare(std::u32string_view coming)
{
    ReadLayout();
    // The characters the layout lacks, in order, as far as the spare keys go.
    std::vector<KeySym> needed;
    for (char32_t character : coming) {
        KeySym symbol = NoSymbol;
        Placement placement;
        if (Locate(character, symbol, placement) || std::find(needed.begin(), needed.end(), symbol) != needed.end())
            continue;
        if (needed.size() == m_spareKeys.size())
            break;
        needed.push_back(symbol);
    }
    bool lentAlready = std::all_of(needed.begin(), needed.end(), [&](KeySym symbol) { return m_lent.contains(symbol); });
    if (!lentAlready) {
        // Characters lent already keep their keys: a target still reading them reads them right.
        std::map<KeySym, KeyCode> lending;
        std::vector<KeyCode> free = m_spareKeys;
        for (KeySym symbol : needed) {
            if (auto lent = m_lent.find(symbol); lent != m_lent.end()) {
                lending[symbol] = lent->second;
                free.erase(std::find(free.begin(), free.end(), lent->second));
            }
        }
        for (KeySym symbol : needed) {
            if (!lending.contains(symbol)) {
                lending[symbol] = free.front();
                free.erase(free.begin());
            }
        }
        Lend(lending);
    }
    return ReadyCount(coming);
}

void X11Keyboard::Lend(std::map<KeySym, KeyCode> const& lending)
{
    std::map<KeyCode, KeySym> keys;
    for (auto const& [symbol, key] : m_lent)
        keys[key] = NoSymbol;
    for (auto const& [symbol, key] : lending)
        keys[key] = symbol;
    for (auto const& [symbol, key] : m_lent) {
        if (auto kept = lending.find(symbol); kept != lending.end() && kept->second == key)
            keys.erase(key);
    }
    ChangeMap(keys);
    // Typing starts only once the server holds the new map: read it back, and what a key
    // does not hold is not lent.
    m_lent.clear();
    if (lending.empty())
        return;
    KeyCode lowest = 255;
    KeyCode highest = 0;
    for (auto const& [symbol, key] : lending) {
        lowest = std::min(lowest, key);
        highest = std::max(highest, key);
    }
    int perKey = 0;
    KeySym* symbols = XGetKeyboardMapping(m_display, lowest, highest - lowest + 1, &perKey);
    if (!symbols)
        return;
    for (auto const& [symbol, key] : lending) {
        if (perKey > 0 && symbols[(key - lowest) * perKey] == symbol)
            m_lent[symbol] = key;
    }
    XFree(symbols);
}

void X11Keyboard::ChangeMap(std::map<KeyCode, KeySym> const& keys)
{
    if (keys.empty())
        return;
    KeyCode lowest = keys.begin()->first;
    KeyCode highest = keys.rbegin()->first;
    // Through XKB: one request for keys anywhere in the range, the keys between them sent
    // as the server describes them, so nothing of the layout is lost on the way.
    std::unique_ptr<XkbDescRec, KeyboardDescriptionDeleter> description(XkbGetMap(m_display, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd));
    if (description) {
        for (auto const& [key, symbol] : keys) {
            if (symbol == NoSymbol) {
                XkbChangeTypesOfKey(description.get(), key, 0, XkbGroup1Mask, nullptr, nullptr);
                continue;
            }
            int type = XkbOneLevelIndex;
            XkbChangeTypesOfKey(description.get(), key, 1, XkbGroup1Mask, &type, nullptr);
            if (KeySym* symbols = XkbResizeKeySyms(description.get(), key, 1))
                symbols[0] = symbol;
        }
        XkbMapChangesRec changes {};
        changes.changed = XkbKeySymsMask;
        changes.first_key_sym = lowest;
        changes.num_key_syms = static_cast<unsigned char>(highest - lowest + 1);
        XkbChangeMap(m_display, description.get(), &changes);
    } else {
        // A server without XKB: the core request, key by key.
        for (auto const& [key, symbol] : keys) {
            std::vector<KeySym> symbols(static_cast<std::size_t>(m_symbolsPerKey), symbol);
            XChangeKeyboardMapping(m_display, key, m_symbolsPerKey, symbols.data(), 1);
        }
    }
    XSync(m_display, False);
}

CharacterTyping X11Keyboard::TypeCharacter(char32_t character, bool addModifiers)
{
    ReadLayout();
    KeySym symbol = NoSymbol;
    Placement placement;
    if (!Locate(character, symbol, placement)) {
        auto lent = m_lent.find(symbol);
        if (lent == m_lent.end())
            return CharacterTyping::Missed;
        Tap(lent->second);
        return CharacterTyping::TypedOnSpareKey;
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
    return CharacterTyping::Typed;
}

void X11Keyboard::Restore()
{
    if (!m_lent.empty())
        Lend({});
    m_layoutRead = false;
}

}
