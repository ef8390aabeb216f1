#pragma once

#include "platform/WindowSystem.h"

#include <X11/Xlib.h>

#include <map>
#include <string_view>
#include <vector>

namespace velmora {

// Synthesised keys through XTest, with the characters found in the current keyboard
// layout. Characters the layout lacks are lent keys without symbols, a batch at a time in
// one change of the keyboard map, and the keys are given back in one change at the end.
class X11Keyboard {
public:
    explicit X11Keyboard(Display* display);
    ~X11Keyboard();
    X11Keyboard(X11Keyboard const&) = delete;
    X11Keyboard& operator=(X11Keyboard const&) = delete;

    void PressVirtualKey(int virtualKey, bool down);
    // The number of leading characters that can be typed now.
    std::size_t Prepare(std::u32string_view coming);
    CharacterTyping TypeCharacter(char32_t character, bool addModifiers);
    // Gives the lent keys their empty mapping back and forgets the layout read.
    void Restore();

private:
    struct Placement {
        KeyCode key { 0 };
        int level { 0 };  // 0 plain, 1 Shift, 2 AltGr, 3 AltGr and Shift
    };
    void ReadLayout();
    bool Find(KeySym symbol, Placement& placement) const;
    // Where the layout has the character; its symbol either way.
    bool Locate(char32_t character, KeySym& symbol, Placement& placement) const;
    std::size_t ReadyCount(std::u32string_view coming) const;
    // Puts the symbols on their keys and empties the keys lent before and not kept, in one
    // change of the map; then reads the map back and keeps as lent what it holds.
    void Lend(std::map<KeySym, KeyCode> const& lending);
    void ChangeMap(std::map<KeyCode, KeySym> const& keys);
    void Tap(KeyCode key);
    void Press(KeyCode key, bool down);

    Display* m_display;
    bool m_layoutRead { false };
    int m_firstKey { 0 };
    int m_symbolsPerKey { 0 };
    std::vector<KeySym> m_layout;
    // Keys without any symbol in the layout read, lowest first.
    std::vector<KeyCode> m_spareKeys;
    std::map<KeySym, KeyCode> m_lent;
};

}
