#include "platform/TextEncoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

TEST(BytesToUtf8, KeepsValidUtf8AndReadsOtherBytesAsWindows1252)
{
    EXPECT_EQ(BytesToUtf8("plain"), "plain");
    EXPECT_EQ(BytesToUtf8("caf\xC3\xA9"), "caf\xC3\xA9");
    EXPECT_EQ(BytesToUtf8("caf\xE9"), "caf\xC3\xA9");
    EXPECT_EQ(BytesToUtf8("\x80"), "\xE2\x82\xAC");
    EXPECT_EQ(BytesToUtf8("\x81"), "\xC2\x81");
    // An overlong form and a lone lead byte are not UTF-8.
    EXPECT_EQ(BytesToUtf8("\xC0\xAF"), "\xC3\x80\xC2\xAF");
    EXPECT_EQ(BytesToUtf8("\xE2\x82"), "\xC3\xA2\xE2\x80\x9A");
    EXPECT_EQ(BytesToUtf8("\xF0\x9F\x98\x80"), "\xF0\x9F\x98\x80");
}

TEST(TextEncoding, WindowsCodePagesAndUtf16BothWays)
{
    struct Case {
        std::string script;    // script bytes
        std::string utf8;      // as UTF-8
        std::string ansi;      // as Windows-1252
        std::u16string utf16;  // as UTF-16
    };
    std::vector<Case> const cases {
        { "plain", "plain", "plain", u"plain" },
        { "caf\xE9 \x80", "café €", "caf\xE9 \x80", u"café €" },
        { "\x81\x9D", "\xC2\x81\xC2\x9D", "\x81\x9D", u"\x81\x9D" },
        { "日本 🎉", "日本 🎉", "?? ?", u"日本 🎉" },
        { std::string("a\0b", 3), std::string("a\0b", 3), std::string("a\0b", 3), std::u16string(u"a\0b", 3) },
    };
    for (auto const& test : cases) {
        SCOPED_TRACE(test.utf8);
        std::string utf16;
        for (char16_t unit : test.utf16)
            utf16 += std::string { static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8) };
        EXPECT_EQ(BytesToUtf16(test.script), utf16);
        EXPECT_EQ(Utf16ToUtf8(utf16), test.utf8);
        EXPECT_EQ(BytesToWindows1252(test.script), test.ansi);
        if (test.ansi.find('?') == std::string::npos) {
            EXPECT_EQ(Windows1252ToUtf8(test.ansi), test.utf8);
        }
    }
    // Bytes that would be UTF-8 are still Windows-1252 when the text is ANSI.
    EXPECT_EQ(Windows1252ToUtf8("\xC3\xA9"), "Ã©");
    // A lone surrogate half is U+FFFD; an odd last byte is dropped.
    EXPECT_EQ(Utf16ToUtf8(std::string("\x3D\xD8x\x00", 4)), "\xEF\xBF\xBDx");
    EXPECT_EQ(Utf16ToUtf8(std::string("\x00\xDCx", 3)), "\xEF\xBF\xBD");
}

}
}
