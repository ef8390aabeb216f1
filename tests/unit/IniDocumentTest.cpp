#include "settings/IniDocument.h"

#include <gtest/gtest.h>

#include <random>

namespace velmora {
namespace {

using namespace std::string_literals;

struct ReadCase {
    char const* name;
    std::string content;
    std::string section;
    std::string key;
    std::optional<std::string> expected;
};

TEST(ReadIniValue, FindsValuesByProfileFileRules)
{
    std::string const none = "(missing)";
    ReadCase const cases[] = {
        { "CR LF lines", "[S]\r\nk=v\r\n", "S", "k", "v" },
        { "LF lines", "[S]\nk=v\n", "S", "k", "v" },
        { "CR lines", "[S]\rk=v\r", "S", "k", "v" },
        { "mixed line ends", "[S]\r\na=1\nb=2\rc=3\r\n", "S", "c", "3" },
        { "no final line end", "[S]\nk=v", "S", "k", "v" },
        { "section and key in any case", "[Sect]\nKey=v\n", "sECT", "kEY", "v" },
        { "blanks around names and value", "  [ S ]  \n  k  =  v  \n", "S", "k", "v" },
        { "tabs are blanks", "[S]\n\tk\t=\tv\t\n", "S", "k", "v" },
        { "asked names are trimmed too", "[S]\nk=v\n", " S ", "\tk ", "v" },
        { "blanks inside a key count", "[S]\nmy key = v\n", "S", "my key", "v" },
        { "blanks inside a key are not folded", "[S]\nmy key = v\n", "S", "mykey", std::nullopt },
        { "first of two keys wins", "[S]\nk=1\nk=2\n", "S", "k", "1" },
        { "only the first of two sections counts", "[S]\na=1\n[S]\nb=2\n", "S", "b", std::nullopt },
        { "first section of two", "[S]\na=1\n[s]\na=2\n", "S", "a", "1" },
        { "key of another section", "[A]\nk=1\n[B]\nk=2\n", "B", "k", "2" },
        { "section ends at the next one", "[A]\n[B]\nk=2\n", "A", "k", std::nullopt },
        { "missing section", "[A]\nk=1\n", "B", "k", std::nullopt },
        { "missing key", "[A]\nk=1\n", "A", "x", std::nullopt },
        { "empty file", "", "A", "k", std::nullopt },
        { "keys before any section belong to none", "k=0\n[S]\n", "S", "k", std::nullopt },
        { "empty value is a value", "[S]\nk=\n", "S", "k", "" },
        { "blank value is empty", "[S]\nk=   \n", "S", "k", "" },
        { "comment line", "[S]\n;k=1\nk=2\n", "S", "k", "2" },
        { "indented comment line", "[S]\n  ;k=1\n", "S", "k", std::nullopt },
        { "line without = is skipped", "[S]\nk\nk=3\n", "S", "k", "3" },
        { "value keeps later =", "[S]\nk=a=b\n", "S", "k", "a=b" },
        { "a ; inside a value is text", "[S]\nk=v ;c\n", "S", "k", "v ;c" },
        { "one pair of quotes removed", "[S]\nk= \"  x \" \n", "S", "k", "  x " },
        { "only the outer pair", "[S]\nk=\"\"x\"\"\n", "S", "k", "\"x\"" },
        { "quotes with nothing between", "[S]\nk=\"\"\n", "S", "k", "" },
        { "a lone quote stays", "[S]\nk=\"\n", "S", "k", "\"" },
        { "an unpaired quote stays", "[S]\nk=\"x\n", "S", "k", "\"x" },
        { "single quotes stay", "[S]\nk='x'\n", "S", "k", "'x'" },
        { "text after ] is ignored", "[S] junk\nk=v\n", "S", "k", "v" },
        { "a section line without ]", "[S\nk=v\n", "S", "k", "v" },
        { "backslashes are part of the name", "[Program\\Demo\\Default]\nColour=Red\n", "program\\demo\\DEFAULT", "colour", "Red" },
        { "slash is not backslash", "[Program\\Demo]\nk=v\n", "Program/Demo", "k", std::nullopt },
        { "only ASCII letters fold", "[\xC3\xA4]\nk=v\n", "\xC3\x84", "k", std::nullopt },
        { "byte-order mark skipped", "\xEF\xBB\xBF[S]\r\nk=v\r\n", "S", "k", "v" },
        { "value ends at NUL", "[S]\nk=ab\0cd\n"s, "S", "k", "ab" },
        { "junk lines around", "\x00\xFF[\x01\n\x80=\x90\n[S]\n\xFE\nk=v\n\x7F"s, "S", "k", "v" },
        { "empty key is never found", "[S]\n=v\n", "S", "", std::nullopt },
        { "empty section name", "[]\nk=v\n", "", "k", "v" },
        { "blank section name", "[  ]\nk=v\n", "", "k", "v" },
    };
    for (ReadCase const& test : cases)
        EXPECT_EQ(ReadIniValue(test.content, test.section, test.key).value_or(none), test.expected.value_or(none)) << test.name;
}

TEST(ReadIniValue, GivesAtMost255Bytes)
{
    struct LengthCase {
        std::size_t stored;
        std::size_t read;
    };
    for (LengthCase const& test : { LengthCase { 254, 254 }, { 255, 255 }, { 256, 255 }, { 5000, 255 } }) {
        std::string value;
        for (std::size_t index = 0; index < test.stored; ++index)
            value += static_cast<char>('a' + index % 26);
        auto read = ReadIniValue("[S]\r\nk=" + value + "\r\n", "S", "k");
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, value.substr(0, test.read)) << test.stored;
    }
    // The quotes go first, so a quoted 255-byte value comes back whole.
    std::string quoted(255, 'q');
    EXPECT_EQ(ReadIniValue("[S]\nk=\"" + quoted + "\"\n", "S", "k"), quoted);
}

struct WriteCase {
    char const* name;
    std::string content;
    std::string section;
    std::string key;
    std::string value;
    std::string expected;
};

TEST(WriteIniValue, ChangesOneLineAndKeepsTheRest)
{
    WriteCase const cases[] = {
        { "new file, LF lines", "", "S", "k", "v", "[S]\nk=v\n" },
        { "replace a value", "[S]\r\nk=old\r\nx=1\r\n", "S", "k", "new", "[S]\r\nk=new\r\nx=1\r\n" },
        { "replace keeps the key's spelling and blanks", "[S]\n  Colour = Red  ; c\n", "s", "COLOUR", "Blue", "[S]\n  Colour = Blue\n" },
        { "replace the first of two keys", "[A]\nk=1\nk=2\n", "A", "k", "9", "[A]\nk=9\nk=2\n" },
        { "replace in the first of two sections", "[A]\nk=1\n[A]\nk=2\n", "A", "k", "9", "[A]\nk=9\n[A]\nk=2\n" },
        { "new key after the section's last key", "[A]\na=1\n\n; note\n[B]\nb=1\n", "A", "c", "3", "[A]\na=1\nc=3\n\n; note\n[B]\nb=1\n" },
        { "new key in a section without keys", "[A]\n; c\n[B]\n", "A", "k", "v", "[A]\nk=v\n; c\n[B]\n" },
        { "a commented key is not replaced", "[A]\n;k=1\n", "A", "k", "2", "[A]\nk=2\n;k=1\n" },
        { "new key in the first of two sections", "[A]\nx=1\n[B]\n[A]\ny=1\n", "A", "y", "2", "[A]\nx=1\ny=2\n[B]\n[A]\ny=1\n" },
        { "keys before any section are not the section's", "k=0\n[S]\n", "S", "k", "1", "k=0\n[S]\nk=1\n" },
        { "new section at the end, LF lines", "[A]\na=1\n", "B", "b", "2", "[A]\na=1\n[B]\nb=2\n" },
        { "CR lines", "[A]\ra=1\r", "A", "b", "2", "[A]\ra=1\rb=2\r" },
        { "the first line end decides", "[A]\na=1\r\nb=2\r\n", "C", "c", "3", "[A]\na=1\r\nb=2\r\n[C]\nc=3\n" },
        { "no final line end, new section", "[A]\r\na=1", "B", "b", "2", "[A]\r\na=1\r\n[B]\r\nb=2\r\n" },
        { "no final line end, replaced", "[A]\na=1", "A", "a", "22", "[A]\na=22" },
        { "no final line end, new key", "[A]\na=1", "A", "b", "2", "[A]\na=1\nb=2\n" },
        { "one line and no line end yet", "[A]", "A", "k", "v", "[A]\nk=v\n" },
        { "empty value is key=", "[A]\na=1\n", "A", "a", "", "[A]\na=\n" },
        { "empty value drops the blank after =", "[A]\na = 1\n", "A", "a", "", "[A]\na =\n" },
        { "empty value of a new key", "", "A", "a", "", "[A]\na=\n" },
        { "section matched in any case keeps its spelling", "[Sect]\nKey=1\n", "SECT", "KEY", "2", "[Sect]\nKey=2\n" },
        { "names are trimmed", "", " S ", " k ", "v", "[S]\nk=v\n" },
        { "value is written as given", "[S]\nk=1\n", "S", "k", " \"a b\" ", "[S]\nk= \"a b\" \n" },
        { "a value's own blanks replace the old ones", "[S]\nk =  1\n", "S", "k", " 2", "[S]\nk = 2\n" },
        { "a value cannot add lines", "", "S", "k", "a\r\n[X]\r\nz=1", "[S]\nk=a\n" },
        { "a key cannot add lines", "[S]\r\nk=1\r\n", "S", "k\n[X]", "v", "[S]\r\nk=1\r\n" },
        { "a section cannot add lines", "", "S\r\nz=1", "k", "v", "" },
        { "a value ends at NUL", "", "S", "k", "ab\0cd"s, "[S]\nk=ab\n" },
        { "empty key changes nothing", "[S]\nk=1", "S", "", "v", "[S]\nk=1" },
        { "section line without ]", "[A\na=1\n", "A", "b", "2", "[A\na=1\nb=2\n" },
        { "byte-order mark kept", "\xEF\xBB\xBF[A]\r\na=1\r\n", "A", "a", "2", "\xEF\xBB\xBF[A]\r\na=2\r\n" },
        { "byte-order mark alone", "\xEF\xBB\xBF", "S", "k", "v", "\xEF\xBB\xBF[S]\nk=v\n" },
        { "junk kept byte for byte", "\x00\xFF\n[J]\n\x80=\x90\x00\n[S]\nk=1\n"s, "S", "k", "2", "\x00\xFF\n[J]\n\x80=\x90\x00\n[S]\nk=2\n"s },
        { "blank lines kept", "\n\n[A]\n\na=1\n\n", "A", "a", "2", "\n\n[A]\n\na=2\n\n" },
    };
    for (WriteCase const& test : cases)
        EXPECT_EQ(WriteIniValue(test.content, test.section, test.key, test.value), test.expected) << test.name;
}

// Names a read could never find are refused, however often they are written, so that they
// cannot pile up or land on another key.
TEST(WriteIniValue, RefusesNamesThatCannotBeReadBack)
{
    struct NameCase {
        std::string section;
        std::string key;
        bool writable;
    };
    NameCase const cases[] = {
        { "S", "a=b", false },
        { "S", "=", false },
        { "S", ";k", false },
        { "S", "  ;k", false },
        { "S", "[k", false },
        { "a]b", "k", false },
        { "]", "k", false },
        { "S", "k\rx", false },
        { "S\nT", "k", false },
        { "S", "k\0x"s, false },
        { "S\0T"s, "k", false },
        { "S", "", false },
        { "S", "  ", false },
        { "S", "k;x", true },
        { "S", "k]", true },
        { "[S", "k", true },
        { "S;x", "k=", false },
        { "", "k", true },
        { "Program\\demo\\Default", "a b", true },
    };
    std::string const file = "[S]\nk=1\n";
    for (NameCase const& test : cases) {
        EXPECT_EQ(IsWritableIniName(test.section, test.key), test.writable) << test.section << "|" << test.key;
        std::string written = file;
        for (int round = 0; round < 3; ++round)
            written = WriteIniValue(written, test.section, test.key, "v");
        if (test.writable) {
            EXPECT_EQ(ReadIniValue(written, test.section, test.key), "v") << test.section << "|" << test.key;
        } else {
            EXPECT_EQ(written, file) << test.section << "|" << test.key;
        }
    }
}

TEST(WriteIniValue, WhatIsWrittenReadsBackAndRewritingChangesNothing)
{
    std::string const files[] = {
        "",
        "[S]\r\nk=1\r\n",
        "[s]\nK = 1\n[S]\nk=2",
        "[A]\ra=1\r\r[B]\r",
        "k=0\n[S]\n;k=1\nx\n",
    };
    struct Value {
        std::string section;
        std::string key;
        std::string value;
        std::string readBack;
    };
    Value const values[] = {
        { "S", "k", "v", "v" },
        { "S", "new", "", "" },
        { "Program\\demo\\Default", "Colour", "Red", "Red" },
        { "T", "k", "\"quoted\"", "quoted" },
        { "T", "k", "  padded  ", "padded" },
    };
    for (std::string const& file : files) {
        for (Value const& value : values) {
            std::string written = WriteIniValue(file, value.section, value.key, value.value);
            EXPECT_EQ(ReadIniValue(written, value.section, value.key), value.readBack) << file;
            EXPECT_EQ(WriteIniValue(written, value.section, value.key, value.value), written) << file;
        }
    }
}

// Arbitrary bytes never break the engine, and a write always reads back.
TEST(WriteIniValue, SurvivesBinaryJunk)
{
    std::mt19937 generator(20240611);
    std::string const alphabet = "[]=;\r\n \tSsKk\"\0\xEF\xBB\xBF\xFF"s;
    for (int round = 0; round < 2000; ++round) {
        std::string content;
        std::size_t length = generator() % 64;
        for (std::size_t index = 0; index < length; ++index)
            content += round % 2 ? static_cast<char>(generator()) : alphabet[generator() % alphabet.size()];
        (void)ReadIniValue(content, "S", "k");
        std::string written = WriteIniValue(content, "S", "k", "value");
        ASSERT_EQ(ReadIniValue(written, "S", "k"), "value") << round;
        ASSERT_EQ(WriteIniValue(written, "s", "K", "value"), written) << round;
    }
}

}
}
