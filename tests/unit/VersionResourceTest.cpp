#include "TestRuntime.h"

#include "interp/ErrorCodes.h"
#include "interp/Scanner.h"
#include "executables/VersionResource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace velmora {
namespace {

using testing::TestRuntime;

// ---- Building executables byte by byte ----

void Put16(std::string& bytes, std::size_t offset, std::uint32_t value)
{
    if (bytes.size() < offset + 2)
        bytes.resize(offset + 2, '\0');
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>(value >> 8 & 0xFF);
}

void Put32(std::string& bytes, std::size_t offset, std::uint32_t value)
{
    Put16(bytes, offset, value & 0xFFFF);
    Put16(bytes, offset + 2, value >> 16);
}

void PutBytes(std::string& bytes, std::size_t offset, std::string_view text)
{
    if (bytes.size() < offset + text.size())
        bytes.resize(offset + text.size(), '\0');
    bytes.replace(offset, text.size(), text);
}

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
    Put16(bytes, 2, block.valueLength);
    if (wide)
        Put16(bytes, 4, block.type);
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
    Put16(bytes, 0, static_cast<std::uint32_t>(bytes.size()));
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
        Put16(entry, 0, language);
        Put16(entry, 2, codePage);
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
    Put32(fixed, 0, 0xFEEF04BD);
    Block table { std::move(tableName), {}, 0, 1, std::move(strings) };
    Block stringInfo { "StringFileInfo", {}, 0, 1, { table } };
    Block varInfo { "VarFileInfo", {}, 0, 1, { Translations(translations) } };
    return Block { "VS_VERSION_INFO", fixed, 52, 0, { stringInfo, varInfo } };
}

struct PortableLayout {
    bool plus { false };  // PE32+ (64-bit) optional header
    std::uint32_t headerOffset { 0x80 };
};

constexpr std::size_t SectionData = 0x200;
constexpr std::uint32_t SectionAddress = 0x1000;
constexpr std::size_t VersionDataOffset = 0x58;  // inside the section

// A 32-bit program: DOS header, PE header, one ".rsrc" section whose resource tree holds
// the version data as type 16, name 1, language 0x409.
std::string PortableProgram(std::string const& versionData, PortableLayout layout = {})
{
    std::string file(SectionData, '\0');
    PutBytes(file, 0, "MZ");
    Put32(file, 60, layout.headerOffset);
    std::size_t header = layout.headerOffset;
    PutBytes(file, header, std::string_view("PE\0\0", 4));
    std::size_t fileHeader = header + 4;
    Put16(file, fileHeader, layout.plus ? 0x8664 : 0x14C);
    Put16(file, fileHeader + 2, 1);
    std::uint32_t optionalSize = layout.plus ? 240 : 224;
    Put16(file, fileHeader + 16, optionalSize);
    std::size_t optional = fileHeader + 20;
    Put16(file, optional, layout.plus ? 0x20B : 0x10B);
    std::size_t directories = optional + (layout.plus ? 112 : 96);
    Put32(file, directories - 4, 16);
    std::uint32_t sectionSize = static_cast<std::uint32_t>(VersionDataOffset + versionData.size());
    Put32(file, directories + 16, SectionAddress);
    Put32(file, directories + 20, sectionSize);
    std::size_t section = optional + optionalSize;
    PutBytes(file, section, ".rsrc");
    Put32(file, section + 8, sectionSize);
    Put32(file, section + 12, SectionAddress);
    Put32(file, section + 16, sectionSize);
    Put32(file, section + 20, SectionData);

    std::string resources(VersionDataOffset, '\0');
    Put16(resources, 0x0E, 1);
    Put32(resources, 0x10, 16);
    Put32(resources, 0x14, 0x80000000 | 0x18);
    Put16(resources, 0x18 + 0x0E, 1);
    Put32(resources, 0x28, 1);
    Put32(resources, 0x2C, 0x80000000 | 0x30);
    Put16(resources, 0x30 + 0x0E, 1);
    Put32(resources, 0x40, 0x409);
    Put32(resources, 0x44, 0x48);
    Put32(resources, 0x48, SectionAddress + VersionDataOffset);
    Put32(resources, 0x4C, static_cast<std::uint32_t>(versionData.size()));
    file += resources + versionData;
    return file;
}

constexpr std::size_t SegmentedHeader = 0x40;
constexpr std::size_t SegmentedTable = 0x80;
constexpr std::size_t SegmentedData = 0x100;

// A 16-bit program: DOS header, NE header, a resource table (alignment 16) with the
// version data as type 0x8010, name 0x8001.
std::string SegmentedProgram(std::string const& versionData, std::uint16_t nameNumber = 0x8001)
{
    std::string file(SegmentedData, '\0');
    PutBytes(file, 0, "MZ");
    Put32(file, 60, SegmentedHeader);
    PutBytes(file, SegmentedHeader, "NE");
    Put16(file, SegmentedHeader + 0x24, SegmentedTable - SegmentedHeader);
    Put16(file, SegmentedHeader + 0x26, SegmentedTable - SegmentedHeader + 24);
    Put16(file, SegmentedTable, 4);
    Put16(file, SegmentedTable + 2, 0x8010);
    Put16(file, SegmentedTable + 4, 1);
    Put16(file, SegmentedTable + 10, SegmentedData >> 4);
    Put16(file, SegmentedTable + 12, static_cast<std::uint32_t>((versionData.size() + 15) >> 4));
    Put16(file, SegmentedTable + 16, nameNumber);
    file += versionData;
    return file;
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
    Put32(file, 60, offset);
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
    PutBytes(atEnd, 98, "NE");
    std::string portable = WithHeaderOffset(100, 64);
    PutBytes(portable, 64, "PE");
    std::string onlyP = WithHeaderOffset(100, 70);
    PutBytes(onlyP, 70, "PK");
    std::string lowerCase = WithHeaderOffset(100, 64);
    PutBytes(lowerCase, 64, "pe");
    Case const cases[] = {
        { "empty file", "", "??" },
        { "63 bytes", std::string(63, '\0'), "??" },
        { "text", "A text file is read as an executable only by accident, and its bytes at sixty are letters.\n", "??" },
        { "offset at the end", WithHeaderOffset(100, 100), "??" },
        { "offset one before the end", WithHeaderOffset(100, 99), "??" },
        { "offset far beyond", WithHeaderOffset(100, 0xFFFFFFFF), "??" },
        { "offset zero: MZ", [] { auto file = WithHeaderOffset(64, 0); PutBytes(file, 0, "MZ"); return file; }(), "!!" },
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
        std::string file = PortableProgram(Encode(VersionTree(StandardStrings(Format::Wide)), Format::Wide), { plus, 0x80 });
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

std::string const StandardPortable = PortableProgram(Encode(VersionTree(StandardStrings(Format::Wide)), Format::Wide));

// Offsets of the standard program's resource tree in the file.
constexpr std::size_t Resources = SectionData;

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
            Put32(file, write.offset, write.value);
        else
            Put16(file, write.offset, write.value);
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
    std::size_t const fileHeader = 0x80 + 4;
    std::size_t const optional = fileHeader + 20;
    std::size_t const section = optional + 224;
    std::size_t const data = Resources + VersionDataOffset;
    PatchCase const cases[] = {
        { "type directory points at the root again", { { Resources + 0x14, 0x80000000, 4 } }, false },
        { "name directory points at itself", { { Resources + 0x2C, 0x80000000 | 0x18, 4 } }, false },
        { "language entry is a directory", { { Resources + 0x44, 0x80000000 | 0x30, 4 } }, false },
        { "type entry is data", { { Resources + 0x14, 0x48, 4 } }, false },
        { "directory beyond the section", { { Resources + 0x14, 0xFFFFFFFF, 4 } }, false },
        { "data entry beyond the section", { { Resources + 0x44, 0x7FFFFFF0, 4 } }, false },
        { "huge entry count, no match", { { Resources + 0x0C, 0xFFFFFFFF, 4 }, { Resources + 0x10, 17, 4 } }, false },
        { "huge entry count, first matches", { { Resources + 0x0C, 0xFFFFFFFF, 4 } }, true },
        { "data address outside every section", { { Resources + 0x48, 0xFFFFFFF0, 4 } }, false },
        { "data address before the section", { { Resources + 0x48, SectionAddress - 1, 4 } }, false },
        { "section data far beyond the file", { { section + 20, 0xFFFFFF00, 4 } }, false },
        { "section data size huge", { { section + 16, 0xFFFFFFFF, 4 } }, true },
        { "section count huge, first matches", { { fileHeader + 2, 0xFFFF, 2 } }, true },
        { "section count huge, none matches", { { fileHeader + 2, 0xFFFF, 2 }, { section + 12, 0x9000, 4 } }, false },
        { "optional header too small for the directory", { { fileHeader + 16, 100, 2 } }, false },
        { "resource directory not among the directories", { { optional + 92, 2, 4 } }, false },
        { "no resource directory", { { optional + 112, 0, 4 } }, false },
        { "unknown optional header", { { optional, 0x107, 2 } }, false },
        { "no PE signature", { { 0x82, 0x0101, 2 } }, false },
        { "version data declared longer than the file", { { Resources + 0x4C, 0xFFFFFFFF, 4 } }, true },
        { "version data shorter than its root block", { { Resources + 0x4C, 20, 4 } }, false },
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
        Put16(data, stringInfo, length);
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

std::string const StandardSegmented = SegmentedProgram(Encode(VersionTree(StandardStrings(Format::Narrow)), Format::Narrow));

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
    std::size_t const type = SegmentedTable + 2;
    PatchCase const cases[] = {
        { "resource table empty", { { SegmentedHeader + 0x24, SegmentedTable - SegmentedHeader + 24, 2 } }, false },
        { "resource table beyond the file", { { SegmentedHeader + 0x24, 0xFFFF, 2 } }, false },
        { "alignment shift of 31", { { SegmentedTable, 31, 2 } }, false },
        { "alignment shift of 32", { { SegmentedTable, 32, 2 } }, false },
        { "alignment shift huge", { { SegmentedTable, 0xFFFF, 2 } }, false },
        { "resource beyond the file", { { type + 8, 0xFFFF, 2 } }, false },
        { "resource length huge", { { type + 10, 0xFFFF, 2 } }, true },
        { "not the version type", { { type, 0x0010, 2 } }, false },
        { "huge count in another type", { { type, 0x8003, 2 }, { type + 2, 0xFFFF, 2 } }, false },
        { "huge count, first matches", { { type + 2, 0xFFFF, 2 } }, true },
        { "named, not numbered", { { type + 14, 0x0001, 2 } }, false },
        { "not NE after all", { { SegmentedHeader + 1, 'X', 2 } }, false },
        { "root block of length 2", { { SegmentedData, 2, 2 } }, false },
    };
    for (auto const& testCase : cases) {
        auto expected = testCase.readable ? WithType(StandardFields, "NE") : OnlyType("NE");
        EXPECT_EQ(Fields(ReadVersionInfo(Patched(StandardSegmented, testCase.writes))), expected) << testCase.name;
    }
}

TEST(ReadVersionInfo, SegmentedTypeRecordsAreWalkedToTheVersionType)
{
    // An icon type with two names before the version type; its records are skipped.
    std::string data = Encode(VersionTree(StandardStrings(Format::Narrow)), Format::Narrow);
    std::string file = SegmentedProgram(data);
    std::string table(2, '\0');
    Put16(table, 0, 4);
    Put16(table, 2, 0x8003);
    Put16(table, 4, 2);
    table.resize(2 + 8 + 24, '\0');
    table += file.substr(SegmentedTable + 2, 8 + 12 + 2);
    PutBytes(file, SegmentedTable, table);
    Put16(file, SegmentedHeader + 0x26, static_cast<std::uint32_t>(SegmentedTable - SegmentedHeader + table.size()));
    EXPECT_EQ(Fields(ReadVersionInfo(file)), WithType(StandardFields, "NE"));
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
    test.runtime.FieldSeparator = ';';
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
