#include "windows/KeystrokeText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

// A keystroke as one short word: "c:N" a character, "k:N" a key, "d:N"/"u:N" a modifier
// down/up, each with its length when longer than a byte.
std::string Describe(Keystroke const& keystroke)
{
    std::string word;
    switch (keystroke.kind) {
    case Keystroke::Kind::Character:
        word = "c:" + std::to_string(static_cast<std::uint32_t>(keystroke.character));
        break;
    case Keystroke::Kind::Key:
        word = "k:" + std::to_string(keystroke.virtualKey);
        break;
    case Keystroke::Kind::ModifierDown:
        word = "d:" + std::to_string(keystroke.virtualKey);
        break;
    case Keystroke::Kind::ModifierUp:
        word = "u:" + std::to_string(keystroke.virtualKey);
        break;
    }
    if (keystroke.length > 1)
        word += "/" + std::to_string(keystroke.length);
    return word;
}

TEST(KeystrokeText, MultiByteUtf8IsOneCharacterAndOtherBytesAreKeys)
{
    struct SplitCase {
        char const* text;
        std::vector<std::string> keystrokes;
    };
    SplitCase const cases[] = {
        { "Hi!", { "c:72", "c:105", "c:33" } },
        // Key bytes on their own: Shift down/up, Ctrl, Alt, Home, Delete, F1, F3, F12, Enter.
        { "\xFA\xFB\xFC\xFD\xFE\xFF", { "d:16", "u:16", "d:17", "u:17", "d:18", "u:18" } },
        { "\xF0\xF9\xE4\xE6\xEF\x0D", { "k:36", "k:46", "k:112", "k:114", "k:123", "k:13" } },
        // UTF-8 whose lead bytes would be F3 (E6) and Home (F0) alone: characters.
        { "\xE6\x97\xA5\xE6\x9C\xAC", { "c:26085/3", "c:26412/3" } },
        { "\xE2\x80\x94 \xC2\xA5", { "c:8212/3", "c:32", "c:165/2" } },
        { "\xF0\x9F\x98\x80", { "c:128512/4" } },
        { "caf\xC3\xA9", { "c:99", "c:97", "c:102", "c:233/2" } },
        // A mix: keys around UTF-8 text, a modifier held over it.
        { "\xF0\xE6\x97\xA5\xFA\xC3\xA9\xFB\xE4", { "k:36", "c:26085/3", "d:16", "c:233/2", "u:16", "k:112" } },
        // Not UTF-8: a cut-off sequence, a stray continuation, an overlong form, a
        // surrogate, beyond U+10FFFF. Their bytes are keys or Windows-1252 characters.
        { "\xE6\x97", { "k:114", "c:8212" } },
        { "\x80\xC3", { "c:8364", "c:195" } },
        { "\xC0\xAF", { "c:192", "c:175" } },
        { "\xE0\x80\xAF", { "c:224", "c:8364", "c:175" } },
        { "\xED\xA0\x80", { "k:121", "c:160", "c:8364" } },
        { "\xF4\x90\x80\x80", { "k:37", "c:144", "c:8364", "c:8364" } },
        // A key byte followed by a character's lead byte stays a key.
        { "\xE4\xC3\xA9", { "k:112", "c:233/2" } },
    };
    for (SplitCase const& split : cases) {
        std::vector<std::string> described;
        for (Keystroke const& keystroke : SplitKeystrokeText(split.text))
            described.push_back(Describe(keystroke));
        EXPECT_EQ(described, split.keystrokes) << split.text;
    }
}

}
}
