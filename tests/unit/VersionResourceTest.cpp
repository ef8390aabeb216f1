#include "TestRuntime.h"
#include "WindowsProgramBuilder.h"

#include "interp/ErrorCodes.h"
#include "interp/Scanner.h"
#include "executables/VersionResource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace velmora {
namespace {

using testing::BuiltProgram;
using testing::ProgramResource;
using testing::ReadNumber;
using testing::SegmentedHeader;
using testing::TestRuntime;
using testing::WriteNumber;
using testing::WriteText;

// ---- Version resources byte by byte ----

void PadToFour(std::string& bytes)
{
    bytes.resize((bytes.size() + 3) & ~std::size_t { 3 }, '\0');
}

std::string Utf16(std::u16string_view text)
{
    std::string bytes;
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

enum class Format { Wide, Narrow };

// One block of a version resource, encoded as a 32-bit (wide) or 16-bit (narrow) program
// stores it.
struct Block {
    std::string key;
    std::string value;  // bytes as stored
    std::uint16_t valueLength { 0 };
    std::uint16_t type { 0 };
    std::vector<Block> children;
};

std::string Encode(Block const& block, Format format)
{
    bool wide = format == Format::Wide;
    std::string bytes(wide ? 6 : 4, '\0');
    WriteNumber(bytes, 2, block.valueLength, 2);
    if (wide)
        WriteNumber(bytes, 4, block.type, 2);
    if (wide) {
        for (char character : block.key)
            bytes += Utf16(std::u16string(1, static_cast<char16_t>(static_cast<unsigned char>(character))));
        bytes += std::string(2, '\0');
    } else {
        bytes += block.key;
        bytes += '\0';
    }
    PadToFour(bytes);
    bytes += block.value;
    for (Block const& child : block.children) {
        PadToFour(bytes);
        bytes += Encode(child, format);
    }
    WriteNumber(bytes, 0, static_cast<std::uint32_t>(bytes.size()), 2);
    return bytes;
}

// A text value with its NUL, stored in the program's own character size.
Block Text(std::string key, std::u16string value, Format format)
{
    Block block { std::move(key), {}, static_cast<std::uint16_t>(value.size() + 1), 1, {} };
    value += u'\0';
    if (format == Format::Wide) {
        block.value = Utf16(value);
    } else {
        for (char16_t unit : value)
            block.value += static_cast<char>(unit);
    }
    return block;
}

Block Translations(std::vector<std::pair<std::uint16_t, std::uint16_t>> const& entries)
{
    Block block { "Translation", {}, static_cast<std::uint16_t>(4 * entries.size()), 0, {} };
    for (auto [language, codePage] : entries) {
        std::string entry;
        WriteNumber(entry, 0, language, 2);
        WriteNumber(entry, 2, codePage, 2);
        block.value += entry;
    }
    return block;
}

std::vector<Block> StandardStrings(Format format)
{
    return {
        Text("CompanyName", u"Tarnwick Ltd", format),
        Text("FileDescription", u"Sample tool", format),
        Text("FileVersion", u"1.2.3.4", format),
        Text("OriginalFilename", u"SAMPLE.EXE", format),
        Text("ProductName", u"Sample", format),
        Text("ProductVersion", u"1.2", format),
        Text("LegalCopyright", u"(c) 2024 Tarnwick", format),
    };
}

Block VersionTree(std::vector<Block> strings, std::vector<std::pair<std::uint16_t, std::uint16_t>> translations = { { 0x0409, 0x04E4 } },
    std::string tableName = "040904E4")
{
    std::string fixed(52, '\0');
    WriteNumber(fixed, 0, 0xFEEF04BD, 4);
    Block table { std::move(tableName), {}, 0, 1, std::move(strings) };
    Block stringInfo { "StringFileInfo", {}, 0, 1, { table } };
    Block varInfo { "VarFileInfo", {}, 0, 1, { Translations(translations) } };
    return Block { "VS_VERSION_INFO", fixed, 52, 0, { stringInfo, varInfo } };
}

// The version data as a program holds it: type 16, name 1, language 0x409.
std::vector<ProgramResource> VersionResources(std::string const& versionData)
{
    return { { 16, std::uint16_t { 1 }, versionData } };
}

// A 32-bit program (PE32, or PE32+ when `plus`) with the version data.
std::string PortableProgram(std::string const& versionData, bool plus = false)
{
    return testing::PortableProgram(VersionResources(versionData), plus).file;
}

// A 16-bit program with the version data.
std::string SegmentedProgram(std::string const& versionData)
{
    return testing::SegmentedProgram(VersionResources(versionData)).file;
}

std::vector<std::string> Fields(VersionRecord const& record)
{
    return { record.type, record.companyName, record.originalFilename, record.fileVersion, record.productName, record.fileDescription,
        record.productVersion, record.legalCopyright };
}

std::vector<std::string> const StandardFields { "", "Tarnwick Ltd", "SAMPLE.EXE", "1.2.3.4", "Sample", "Sample tool", "1.2",
    "(c) 2024 Tarnwick" };

std::vector<std::string> WithType(std::vector<std::string> fields, std::string type)
{
    fields[0] = std::move(type);
    return fields;
}

std::vector<std::string> OnlyType(std::string type)
{
    return WithType(std::vector<std::string>(8), std::move(type));
}

// ---- The header type ----

std::string WithHeaderOffset(std::size_t size, std::uint32_t offset)
{
    std::string file(size, 'x');
    WriteNumber(file, 60, offset, 4);
    return file;
}

TEST(ReadVersionInfo, TypeComesFromTheHeaderAtTheOffsetInByteSixty)
{
    struct Case {
        char const* name;
        std::string file;
        char const* type;
    };
    std::string atEnd = WithHeaderOffset(100, 98);
    WriteText(atEnd, 98, "NE");
    std::string portable = WithHeaderOffset(100, 64);
    WriteText(portable, 64, "PE");
    std::string onlyP = WithHeaderOffset(100, 70);
    WriteText(onlyP, 70, "PK");
    std::string lowerCase = WithHeaderOffset(100, 64);
    WriteText(lowerCase, 64, "pe");
    Case const cases[] = {
        { "empty file", "", "??" },
        { "63 bytes", std::string(63, '\0'), "??" },
        { "text", "A text file is read as an executable only by accident, and its bytes at sixty are letters.\n", "??" },
        { "offset at the end", WithHeaderOffset(100, 100), "??" },
        { "offset one before the end", WithHeaderOffset(100, 99), "??" },
        { "offset far beyond", WithHeaderOffset(100, 0xFFFFFFFF), "??" },
        { "offset zero: MZ", [] { auto file = WithHeaderOffset(64, 0); WriteText(file, 0, "MZ"); return file; }(), "!!" },
        { "offset into the offset itself", WithHeaderOffset(64, 60), "!!" },
        { "NE in the last two bytes", atEnd, "NE" },
        { "PE", portable, "PE" },
        { "only the first byte counts", onlyP, "PE" },
        { "lower case", lowerCase, "!!" },
    };
    for (auto const& testCase : cases)
        EXPECT_EQ(Fields(ReadVersionInfo(testCase.file)), OnlyType(testCase.type)) << testCase.name;
}

TEST(ReadVersionInfo, FileThatCannotBeReadIsStarStar)
{
    TestRuntime test;
    EXPECT_EQ(Fields(ReadVersionInfo(test.fileSystem, "/missing.exe")), OnlyType("**"));
    test.fileSystem.files["/empty.exe"] = "";
    EXPECT_EQ(ReadVersionInfo(test.fileSystem, "/empty.exe").type, "??");
}

// ---- 32-bit programs ----

TEST(ReadVersionInfo, PortableProgramGivesAllSevenStrings)
{
    for (bool plus : { false, true }) {
        std::string file = PortableProgram(Encode(VersionTree(StandardStrings(Format::Wide)), Format::Wide), plus);
        EXPECT_EQ(Fields(ReadVersionInfo(file)), WithType(StandardFields, "PE")) << (plus ? "PE32+" : "PE32");
    }
}

TEST(ReadVersionInfo, WideTextsBecomeUtf8)
{
    struct Case {
        std::u16string stored;
        std::string read;
    };
    Case const cases[] = {
        { u"plain", "plain" },
        { u"caf\u00E9", "caf\xC3\xA9" },
        { u"\u00A9 2024", "\xC2\xA9 2024" },
        { u"\u20AC", "\xE2\x82\xAC" },
        { u"\U0001F600", "\xF0\x9F\x98\x80" },
        // Halves of a pair on their own are not characters.
        { std::u16string { u'a', char16_t(0xD800), u'b' }, "a\xEF\xBF\xBD" "b" },
        { std::u16string { char16_t(0xDC00), u'c' }, "\xEF\xBF\xBD" "c" },
        { std::u16string { u'd', char16_t(0xD83D) }, "d\xEF\xBF\xBD" },
        { u"cut\0off", "cut" },
    };
    for (auto const& testCase : cases) {
        auto tree = VersionTree({ Text("CompanyName", testCase.stored, Format::Wide) });
        EXPECT_EQ(ReadVersionInfo(PortableProgram(Encode(tree, Format::Wide))).companyName, testCase.read) << testCase.read;
    }
}

TEST(ReadVersionInfo, FirstTranslationNamesTheStringTable)
{
    Block english = { "040904B0", {}, 0, 1, { Text("CompanyName", u"English", Format::Wide) } };
    Block german = { "040704b0", {}, 0, 1, { Text("companyname", u"Deutsch", Format::Wide) } };
    auto tree = VersionTree({});
    tree.children[0].children = { english, german };
    struct Case {
        std::uint16_t language;
        char const* company;
    };
    Case const cases[] = {
        { 0x0409, "English" },
        { 0x0407, "Deutsch" },  // names are compared ignoring case
        { 0x040C, "" },
    };
    for (auto const& testCase : cases) {
        tree.children[1].children = { Translations({ { testCase.language, 0x04B0 }, { 0x0409, 0x04B0 } }) };
        EXPECT_EQ(ReadVersionInfo(PortableProgram(Encode(tree, Format::Wide))).companyName, testCase.company) << testCase.language;
    }
}

TEST(ReadVersionInfo, MissingPartsLeaveFieldsEmpty)
{
    auto withoutTranslation = VersionTree(StandardStrings(Format::Wide));
    withoutTranslation.children.pop_back();
    auto emptyTranslation = VersionTree(StandardStrings(Format::Wide), {});
    auto zeroLength = VersionTree(StandardStrings(Format::Wide));
    zeroLength.children[0].children[0].children[0].valueLength = 0;  // CompanyName, text still stored
    auto onlyTwo = VersionTree({ Text("FileVersion", u"9", Format::Wide), Text("LegalCopyright", u"", Format::Wide) });
    struct Case {
        char const* name;
        Block tree;
        std::vector<std::string> fields;
    };
    std::vector<std::string> noCompany = WithType(StandardFields, "PE");
    noCompany[1].clear();
    Case const cases[] = {
        { "no translation", withoutTranslation, OnlyType("PE") },
        { "translation without entries", emptyTranslation, OnlyType("PE") },
        { "value length 0", zeroLength, noCompany },
        { "two strings", onlyTwo, { "PE", "", "", "9", "", "", "", "" } },
    };
    for (auto const& testCase : cases)
        EXPECT_EQ(Fields(ReadVersionInfo(PortableProgram(Encode(testCase.tree, Format::Wide)))), testCase.fields) << testCase.name;
}

// The standard program and where its resource tree's parts lie in the file.
BuiltProgram const StandardPortableBuilt = testing::PortableProgram(VersionResources(Encode(VersionTree(StandardStrings(Format::Wide)), Format::Wide)));
std::string const& StandardPortable = StandardPortableBuilt.file;

struct Write {
    std::size_t offset;
    std::uint32_t value;
    int size;  // 2 or 4 bytes
};

std::string Patched(std::string file, std::vector<Write> const& writes)
{
    std::size_t size = file.size();
    for (Write const& write : writes) {
        if (write.size == 4)
            WriteNumber(file, write.offset, write.value, 4);
        else
            WriteNumber(file, write.offset, write.value, 2);
    }
    EXPECT_EQ(file.size(), size);
    return file;
}

struct PatchCase {
    char const* name;
    std::vector<Write> writes;
    bool readable;  // the strings can still be found
};

TEST(ReadVersionInfo, HostilePortableHeadersAndResourceTrees)
{
    std::size_t const fileHeader = testing::PortableHeader + 4;
    std::size_t const optional = fileHeader + 20;
    std::size_t const section = optional + 224;
    // The tree: root, the version type's names, name 1's languages; each directory's first
    // entry follows its 16-byte head, and an entry's second field points onwards.
    std::size_t const root = StandardPortableBuilt.directories.at("");
    std::size_t const names = StandardPortableBuilt.directories.at("16");
    std::size_t const languages = StandardPortableBuilt.directories.at("16/1");
    std::size_t const entry = StandardPortableBuilt.dataEntries.at(0);
    std::size_t const data = StandardPortableBuilt.dataOffsets.at(0);
    auto inTree = [root](std::size_t offset) { return static_cast<std::uint32_t>(offset - root); };
    std::uint32_t const subdirectory = 0x80000000;
    PatchCase const cases[] = {
        { "type directory points at the root again", { { root + 0x14, subdirectory, 4 } }, false },
        { "name directory points at itself", { { names + 0x14, subdirectory | inTree(names), 4 } }, false },
        { "language entry is a directory", { { languages + 0x14, subdirectory | inTree(languages), 4 } }, false },
        { "type entry is data", { { root + 0x14, inTree(entry), 4 } }, false },
        { "directory beyond the section", { { root + 0x14, 0xFFFFFFFF, 4 } }, false },
        { "data entry beyond the section", { { languages + 0x14, 0x7FFFFFF0, 4 } }, false },
        { "huge entry count, no match", { { root + 0x0C, 0xFFFFFFFF, 4 }, { root + 0x10, 17, 4 } }, false },
        { "huge entry count, first matches", { { root + 0x0C, 0xFFFFFFFF, 4 } }, true },
        { "data address outside every section", { { entry, 0xFFFFFFF0, 4 } }, false },
        { "data address before the section", { { entry, testing::PortableSectionAddress - 1, 4 } }, false },
        { "section data far beyond the file", { { section + 20, 0xFFFFFF00, 4 } }, false },
        { "section data size huge", { { section + 16, 0xFFFFFFFF, 4 } }, true },
        { "section count huge, first matches", { { fileHeader + 2, 0xFFFF, 2 } }, true },
        { "section count huge, none matches", { { fileHeader + 2, 0xFFFF, 2 }, { section + 12, 0x9000, 4 } }, false },
        { "optional header too small for the directory", { { fileHeader + 16, 100, 2 } }, false },
        { "resource directory not among the directories", { { optional + 92, 2, 4 } }, false },
        { "no resource directory", { { optional + 112, 0, 4 } }, false },
        { "unknown optional header", { { optional, 0x107, 2 } }, false },
        { "no PE signature", { { 0x82, 0x0101, 2 } }, false },
        { "version data declared longer than the file", { { entry + 4, 0xFFFFFFFF, 4 } }, true },
        { "version data shorter than its root block", { { entry + 4, 20, 4 } }, false },
        { "root block of length 0", { { data, 0, 2 } }, false },
        { "root block longer than the data", { { data, 0xFFFF, 2 } }, false },
        { "root block key without its NUL", { { data, 36, 2 } }, false },
    };
    for (auto const& testCase : cases) {
        auto expected = testCase.readable ? WithType(StandardFields, "PE") : OnlyType("PE");
        EXPECT_EQ(Fields(ReadVersionInfo(Patched(StandardPortable, testCase.writes))), expected) << testCase.name;
    }
}

TEST(ReadVersionInfo, HostileBlocksEndTheWalk)
{
    // A child of length 0 would never move on; one longer than its parent leaves it.
    for (std::uint32_t length : { 0u, 1u, 5u, 0xFFFFu }) {
        auto tree = VersionTree(StandardStrings(Format::Wide));
        std::string data = Encode(tree, Format::Wide);
        std::size_t stringInfo = data.find(Utf16(u"StringFileInfo")) - 6;
        WriteNumber(data, stringInfo, length, 2);
        EXPECT_EQ(Fields(ReadVersionInfo(PortableProgram(data))), OnlyType("PE")) << length;
    }
    // A translation whose value lies past its block's end is not read.
    auto tree = VersionTree(StandardStrings(Format::Wide));
    tree.children[1].children[0].value.clear();
    EXPECT_EQ(Fields(ReadVersionInfo(PortableProgram(Encode(tree, Format::Wide)))), OnlyType("PE"));
    // A text that runs to the end of its block without a NUL stops there.
    tree = VersionTree({ Block { "CompanyName", Utf16(u"abc"), 3, 1, {} }, Text("FileVersion", u"2", Format::Wide) });
    EXPECT_EQ(Fields(ReadVersionInfo(PortableProgram(Encode(tree, Format::Wide)))), (std::vector<std::string> { "PE", "abc", "", "2", "", "", "", "" }));
}

// A cut file keeps its type once the header is whole, and gives either every string or none.
void ExpectCutsAreSafe(std::string const& file, std::string const& type, std::size_t headerEnd, std::size_t dataEnd)
{
    std::vector<std::string> whole = Fields(ReadVersionInfo(file));
    ASSERT_EQ(whole[0], type);
    for (std::size_t cut = 0; cut <= file.size(); ++cut) {
        std::vector<std::string> fields = Fields(ReadVersionInfo(std::string_view(file).substr(0, cut)));
        if (cut < headerEnd)
            EXPECT_EQ(fields, OnlyType("??")) << cut;
        else if (cut < dataEnd)
            EXPECT_EQ(fields, OnlyType(type)) << cut;
        else
            EXPECT_EQ(fields, whole) << cut;
    }
}

TEST(ReadVersionInfo, TruncatedPortableProgram)
{
    ExpectCutsAreSafe(StandardPortable, "PE", 0x80 + 2, StandardPortable.size());
    // Bytes after the version data do not matter.
    ExpectCutsAreSafe(StandardPortable + std::string(100, '\xFF'), "PE", 0x80 + 2, StandardPortable.size());
}

TEST(ReadVersionInfo, EveryChangedByteIsReadSafely)
{
    for (std::size_t position = 0; position < StandardPortable.size(); ++position) {
        for (char value : { '\0', '\x01', '\x7F', '\x80', '\xFF' }) {
            std::string file = StandardPortable;
            file[position] = value;
            std::string type = ReadVersionInfo(file).type;
            if (position < 60 || (position > 63 && position != 0x80)) {
                EXPECT_EQ(type, "PE") << position;
            }
        }
    }
}

// ---- 16-bit programs ----

BuiltProgram const StandardSegmentedBuilt = testing::SegmentedProgram(VersionResources(Encode(VersionTree(StandardStrings(Format::Narrow)), Format::Narrow)));
std::string const& StandardSegmented = StandardSegmentedBuilt.file;

TEST(ReadVersionInfo, SegmentedProgramGivesAllSevenStrings)
{
    EXPECT_EQ(Fields(ReadVersionInfo(StandardSegmented)), WithType(StandardFields, "NE"));
}

TEST(ReadVersionInfo, NarrowTextsStayAsStored)
{
    auto tree = VersionTree({ Text("CompanyName", u"Caf\u00E9 \u00A9", Format::Narrow) });
    EXPECT_EQ(ReadVersionInfo(SegmentedProgram(Encode(tree, Format::Narrow))).companyName, "Caf\xE9 \xA9");
}

TEST(ReadVersionInfo, HostileSegmentedResourceTables)
{
    std::size_t const table = StandardSegmentedBuilt.directories.at("");
    std::size_t const type = StandardSegmentedBuilt.directories.at("16");
    std::size_t const resource = StandardSegmentedBuilt.dataEntries.at(0);
    std::uint32_t const namesAt = static_cast<std::uint32_t>(ReadNumber(StandardSegmented, SegmentedHeader + 0x26, 2));
    PatchCase const cases[] = {
        { "resource table empty", { { SegmentedHeader + 0x24, namesAt, 2 } }, false },
        { "resource table beyond the file", { { SegmentedHeader + 0x24, 0xFFFF, 2 } }, false },
        { "alignment shift of 31", { { table, 31, 2 } }, false },
        { "alignment shift of 32", { { table, 32, 2 } }, false },
        { "alignment shift huge", { { table, 0xFFFF, 2 } }, false },
        { "resource beyond the file", { { resource, 0xFFFF, 2 } }, false },
        { "resource length huge", { { resource + 2, 0xFFFF, 2 } }, true },
        { "not the version type", { { type, 0x0010, 2 } }, false },
        { "huge count in another type", { { type, 0x8003, 2 }, { type + 2, 0xFFFF, 2 } }, false },
        { "huge count, first matches", { { type + 2, 0xFFFF, 2 } }, true },
        { "named, not numbered", { { resource + 6, 0x0001, 2 } }, false },
        { "not NE after all", { { SegmentedHeader + 1, 'X', 2 } }, false },
        { "root block of length 2", { { StandardSegmentedBuilt.dataOffsets.at(0), 2, 2 } }, false },
    };
    for (auto const& testCase : cases) {
        auto expected = testCase.readable ? WithType(StandardFields, "NE") : OnlyType("NE");
        EXPECT_EQ(Fields(ReadVersionInfo(Patched(StandardSegmented, testCase.writes))), expected) << testCase.name;
    }
}

TEST(ReadVersionInfo, SegmentedTypeRecordsAreWalkedToTheVersionType)
{
    // An icon type with two names before the version type; its records are skipped.
    std::vector<ProgramResource> resources { { 3, std::uint16_t { 1 }, "first icon" }, { 3, std::uint16_t { 2 }, "second icon" } };
    for (ProgramResource const& version : VersionResources(Encode(VersionTree(StandardStrings(Format::Narrow)), Format::Narrow)))
        resources.push_back(version);
    EXPECT_EQ(Fields(ReadVersionInfo(testing::SegmentedProgram(resources).file)), WithType(StandardFields, "NE"));
}

TEST(ReadVersionInfo, TruncatedSegmentedProgram)
{
    ExpectCutsAreSafe(StandardSegmented, "NE", SegmentedHeader + 2, StandardSegmented.size());
}

// ---- @VERINFO ----

struct CallCase {
    char const* call;
    char const* result;
};

void ExpectCalls(TestRuntime& test, std::initializer_list<CallCase> cases)
{
    for (auto const& testCase : cases) {
        test.SetLine(std::string("CMD ") + testCase.call, 4);
        test.runtime.ErrorCode = ErrorNone;
        EXPECT_EQ(NextArgument(test.runtime), testCase.result) << testCase.call;
        EXPECT_EQ(test.runtime.ErrorCode, ErrorNone) << testCase.call;
    }
}

TEST(VersionFunction, LettersChooseTheFieldsInOrder)
{
    TestRuntime test;
    test.fileSystem.files["/apps/sample.exe"] = StandardPortable;
    ExpectCalls(test,
        {
            { "@VERINFO(/apps/sample.exe)", "PE" },
            { "@VERINFO(/apps/sample.exe,)", "PE" },
            { "@VERINFO(/apps/sample.exe,vc)", "1.2.3.4|Tarnwick Ltd" },
            { "@VERINFO(/apps/sample.exe,CDNPTVXY)", "Tarnwick Ltd|Sample tool|SAMPLE.EXE|Sample|PE|1.2.3.4|1.2|(c) 2024 Tarnwick" },
            { "@VERINFO(/apps/sample.exe,TT-t)", "PE|PE|PE" },
            { "@VERINFO(/apps/sample.exe,ABQZ)", "" },
            { "@VERINFO(/apps/sample.exe,T,extra)x", "PEextra)x" },
            { "@VERINFO(/missing.exe,TV)", "**|" },
        });
}

TEST(VersionFunction, EmptyFieldsKeepTheirSeparatorsOnlyAfterTheFirstField)
{
    auto tree = VersionTree({ Text("FileVersion", u"1.0", Format::Wide) });
    TestRuntime test;
    test.fileSystem.files["/a.exe"] = PortableProgram(Encode(tree, Format::Wide));
    test.runtime.options.fieldSeparator = ';';
    ExpectCalls(test,
        {
            { "@VERINFO(/a.exe,VC)", "1.0;" },
            { "@VERINFO(/a.exe,CV)", "1.0" },
            { "@VERINFO(/a.exe,VCCV)", "1.0;;;1.0" },
        });
}

TEST(VersionFunction, EmptyFileNameIsErrorElevenAndLeavesTheLettersUnread)
{
    TestRuntime test;
    test.SetLine("CMD @VERINFO(,VC)x", 4);
    EXPECT_EQ(NextArgument(test.runtime), "VC)x");
    EXPECT_EQ(test.runtime.ErrorCode, ErrorFunctionArgumentMissing);
}

TEST(VersionFunction, SuccessFlagIsLeftAsItWas)
{
    for (bool flag : { true, false }) {
        TestRuntime test;
        test.fileSystem.files["/a.exe"] = StandardPortable;
        for (char const* line : { "CMD @VERINFO(/a.exe,V)", "CMD @VERINFO(/none,V)", "CMD @VERINFO(,V)" }) {
            test.runtime.SuccessFlag = flag;
            test.SetLine(line, 4);
            NextArgument(test.runtime);
            EXPECT_EQ(test.runtime.SuccessFlag, flag) << line;
        }
    }
}

}
}
