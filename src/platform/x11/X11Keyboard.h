#pragma once

#include <X11/Xlib.h>

#include <map>
#include <vector>

namespace velmora {

// Synthesised keys through XTest, with the characters found in the current keyboard
// layout. A character the layout lacks is put on a key without symbols for the moment.
class X11Keyboard {
public:
    explicit X11Keyboard(Display* display);
    ~X11Keyboard();
    X11Keyboard(X11Keyboard const&) = delete;
    X11Keyboard& operator=(X11Keyboard const&) = delete;

    void PressVirtualKey(int virtualKey, bool down);
    // True when the character went through a borrowed key.
    bool TypeCharacter(char32_t character, bool addModifiers);
    // Gives the borrowed keys their empty mapping back and forgets the layout read.
    void Restore();

private:
    struct Placement {
        KeyCode key { 0 };
        int level { 0 };  // 0 plain, 1 Shift, 2 AltGr, 3 AltGr and Shift
    };
    void ReadLayout();
    bool Find(KeySym symbol, Placement& placement) const;
    KeyCode BorrowKey(KeySym symbol);
    void Tap(KeyCode key);
    void Press(KeyCode key, bool down);

    Display* m_display;
    bool m_layoutRead { false };
    int m_firstKey { 0 };
    int m_symbolsPerKey { 0 };
    std::vector<KeySym> m_layout;
    std::vector<KeyCode> m_emptyKeys;
    std::map<KeySym, KeyCode> m_borrowed;
};

}
