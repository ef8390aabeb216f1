#include "windows/Keystrokes.h"

#include "interp/Runtime.h"
#include "interp/WaitLoop.h"
#include "platform/Ports.h"
#include "platform/WindowSystem.h"
#include "windows/KeystrokeText.h"
#include "windows/WindowReference.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

namespace {

// Once a text has borrowed keys for characters the layout lacks, the target gets this
// long to read them before the keys are given back or given other characters: a busy
// target reads the changed keyboard map only when it reaches the keys.
constexpr std::int32_t BorrowedKeyGrace = 500;

class Typist {
public:
    Typist(Runtime& runtime, std::string_view text)
        : m_runtime(runtime)
        , m_windows(runtime.ports.windows)
        , m_keystrokes(SplitKeystrokeText(text))
    {
        for (Keystroke const& keystroke : m_keystrokes) {
            if (keystroke.kind == Keystroke::Kind::Character)
                m_characters.push_back(keystroke.character);
        }
    }

    void Type()
    {
        for (Keystroke const& keystroke : m_keystrokes) {
            // Each byte has its pause, the further bytes of a UTF-8 character too.
            for (std::size_t byte = 0; byte < keystroke.length; ++byte)
                PacedWait(m_runtime, m_runtime.options.keyDelay);
            switch (keystroke.kind) {
            case Keystroke::Kind::ModifierDown:
            case Keystroke::Kind::ModifierUp: {
                bool down = keystroke.kind == Keystroke::Kind::ModifierDown;
                m_windows->PressKey(keystroke.virtualKey, down);
                m_heldModifiers[keystroke.modifier] = down;
                m_held = down;
                break;
            }
            case Keystroke::Kind::Key:
                m_windows->PressKey(keystroke.virtualKey, true);
                m_windows->PressKey(keystroke.virtualKey, false);
                break;
            case Keystroke::Kind::Character:
                TypeCharacter(keystroke.character);
                break;
            }
        }
    }

    // Leaves no key down and no key lent once the text is typed.
    void Finish(bool interrupted)
    {
        for (std::size_t which = 0; which < m_heldModifiers.size(); ++which) {
            if (m_heldModifiers[which])
                m_windows->PressKey(ModifierVirtualKeys[which], false);
        }
        if (!m_prepared)
            return;
        if (m_lentKeyTyped && !interrupted)
            PacedWait(m_runtime, BorrowedKeyGrace);
        m_windows->EndTyping();
    }

    // Whether every character of the text was typed.
    bool Complete() const { return !m_missed; }

private:
    // The characters still to come are made ready in batches, so the keyboard map changes
    // once per batch and not once per character.
    void TypeCharacter(char32_t character)
    {
        if (m_ready == 0) {
            if (m_lentKeyTyped)
                PacedWait(m_runtime, BorrowedKeyGrace);
            m_lentKeyTyped = false;
            m_ready = m_windows->PrepareCharacters(std::u32string_view(m_characters).substr(m_next));
            m_prepared = true;
        }
        ++m_next;
        if (m_ready == 0) {
            m_missed = true;
            return;
        }
        --m_ready;
        // While the text holds a modifier down, characters get no Shift or AltGr added.
        CharacterTyping typed = m_windows->TypeCharacter(character, !m_held);
        m_missed = m_missed || typed == CharacterTyping::Missed;
        m_lentKeyTyped = m_lentKeyTyped || typed == CharacterTyping::TypedOnSpareKey;
    }

    Runtime& m_runtime;
    LazyPort<WindowSystem>& m_windows;
    std::vector<Keystroke> m_keystrokes;
    std::u32string m_characters;
    std::size_t m_next { 0 };
    std::size_t m_ready { 0 };
    bool m_prepared { false };
    bool m_lentKeyTyped { false };
    bool m_missed { false };
    bool m_held { false };
    std::array<bool, ModifierVirtualKeys.size()> m_heldModifiers {};
};

}

bool SendKeystrokes(Runtime& runtime, WindowTarget const& target, std::string_view text)
{
    if (!ActivateWindow(runtime, target))
        return false;
    Typist typist(runtime, text);
    try {
        typist.Type();
    } catch (...) {
        // A run that ends while typing (the robot failing) leaves the keyboard as it was.
        typist.Finish(true);
        throw;
    }
    typist.Finish(false);
    SettleInput(runtime);
    return typist.Complete();
}

}
