#include "WindowsProgramBuilder.h"

#include "executables/ProgramIcon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velmora {
namespace {

using testing::BitmapImage;
using testing::BuiltProgram;
using testing::GroupImage;
using testing::IconResources;
using testing::PngImage;
using testing::PortableProgram;
using testing::ProgramResource;
using testing::SegmentedProgram;
using testing::WriteNumber;

std::uint32_t ReadNumber(std::string const& bytes, std::size_t offset, int width)
{
    std::uint32_t value = 0;
    for (int index = width - 1; index >= 0; --index)
        value = value << 8 | static_cast<unsigned char>(bytes.at(offset + static_cast<std::size_t>(index)));
    return value;
}

// One entry of an icon file's directory, read field by field.
struct IconEntry {
    std::uint32_t width, height, colours, reserved, planes, bitCount, size, offset;
    bool operator==(IconEntry const&) const = default;
};

std::ostream& operator<<(std::ostream& stream, IconEntry const& entry)
{
    return stream << entry.width << "x" << entry.height << " colours " << entry.colours << " reserved " << entry.reserved << " planes "
                  << entry.planes << " bits " << entry.bitCount << " size " << entry.size << " at " << entry.offset;
}

std::vector<IconEntry> DirectoryOf(std::string const& icon)
{
    EXPECT_EQ(ReadNumber(icon, 0, 2), 0u);
    EXPECT_EQ(ReadNumber(icon, 2, 2), 1u);
    std::vector<IconEntry> entries;
    for (std::size_t index = 0; index < ReadNumber(icon, 4, 2); ++index) {
        std::size_t entry = 6 + 16 * index;
        entries.push_back({ ReadNumber(icon, entry, 1), ReadNumber(icon, entry + 1, 1), ReadNumber(icon, entry + 2, 1),
            ReadNumber(icon, entry + 3, 1), ReadNumber(icon, entry + 4, 2), ReadNumber(icon, entry + 6, 2), ReadNumber(icon, entry + 8, 4),
            ReadNumber(icon, entry + 12, 4) });
    }
    return entries;
}

std::vector<std::string> ImagesOf(std::string const& icon)
{
    std::vector<std::string> images;
    for (IconEntry const& entry : DirectoryOf(icon))
        images.push_back(icon.substr(entry.offset, entry.size));
    return images;
}

// ---- The programs ----

using Builder = std::function<BuiltProgram(std::vector<ProgramResource> const&)>;

struct Kind {
    char const* name;
    Builder build;
};

std::vector<Kind> const Kinds {
    { "PE32", [](auto const& resources) { return PortableProgram(resources); } },
    { "PE32+", [](auto const& resources) { return PortableProgram(resources, true); } },
    { "NE", [](auto const& resources) { return SegmentedProgram(resources); } },
};

std::string const SmallBitmap = BitmapImage(16, 0x11);  // 40 + 1024 + 64 bytes
std::string const LargePng = PngImage(300, 0x5A);

std::vector<GroupImage> const TwoImages {
    { 1, SmallBitmap, 16, 16, 32 },
    { 2, LargePng, 32, 32, 32 },
};

// Two images, then a version resource the reader has to pass over.
std::vector<ProgramResource> StandardResources()
{
    auto resources = IconResources(std::uint16_t { 1 }, TwoImages);
    resources.push_back({ 16, std::uint16_t { 1 }, std::string(60, 'v') });
    return resources;
}

TEST(FirstProgramIcon, OneGroupOfTwoImagesBecomesAnIconFile)
{
    for (Kind const& kind : Kinds) {
        std::string icon = FirstProgramIcon(kind.build(StandardResources()).file);
        ASSERT_EQ(icon.size(), 6u + 2 * 16 + 1128 + 300) << kind.name;
        EXPECT_EQ(icon.substr(0, 6), std::string("\0\0\1\0\2\0", 6)) << kind.name;
        std::vector<IconEntry> expected {
            { 16, 16, 0, 0, 1, 32, 1128, 38 },
            { 32, 32, 0, 0, 1, 32, 300, 38 + 1128 },
        };
        EXPECT_EQ(DirectoryOf(icon), expected) << kind.name;
        EXPECT_EQ(ImagesOf(icon), (std::vector<std::string> { SmallBitmap, LargePng })) << kind.name;
    }
}

TEST(FirstProgramIcon, ImagesComeInTheGroupsOrderWithTheGroupsFields)
{
    // The group names its images backwards, with its own fields; one image twice.
    std::string const png = PngImage(100, 9);
    std::vector<GroupImage> images {
        { 9, png, 0, 0, 8 },
        { 4, SmallBitmap, 16, 16, 4 },
        { 9, png, 48, 48, 24 },
    };
    for (Kind const& kind : Kinds) {
        std::vector<ProgramResource> resources { { 3, std::uint16_t { 4 }, SmallBitmap }, { 3, std::uint16_t { 9 }, png },
            { 14, std::uint16_t { 1 }, testing::IconGroup(images) } };
        std::string icon = FirstProgramIcon(kind.build(resources).file);
        std::vector<IconEntry> expected {
            { 0, 0, 0, 0, 1, 8, 100, 54 },
            { 16, 16, 0, 0, 1, 4, 1128, 154 },
            { 48, 48, 0, 0, 1, 24, 100, 1282 },
        };
        EXPECT_EQ(DirectoryOf(icon), expected) << kind.name;
        EXPECT_EQ(ImagesOf(icon), (std::vector<std::string> { png, SmallBitmap, png })) << kind.name;
    }
}

TEST(FirstProgramIcon, FirstStoredGroupIsChosen)
{
    // Linked programs store named groups first, then numbers from the lowest; the reader
    // takes the first as stored.
    std::string const first = PngImage(40, 1);
    std::string const second = PngImage(50, 2);
    std::string const third = PngImage(60, 3);
    auto groups = [&](testing::ResourceName a, testing::ResourceName b, testing::ResourceName c) {
        std::vector<ProgramResource> resources { { 3, std::uint16_t { 1 }, first }, { 3, std::uint16_t { 2 }, second },
            { 3, std::uint16_t { 3 }, third } };
        resources.push_back({ 14, a, testing::IconGroup({ { 1, first } }) });
        resources.push_back({ 14, b, testing::IconGroup({ { 2, second } }) });
        resources.push_back({ 14, c, testing::IconGroup({ { 3, third } }) });
        return resources;
    };
    auto inTwoLanguages = groups(std::uint16_t { 5 }, std::uint16_t { 5 }, std::uint16_t { 6 });
    inTwoLanguages[4].language = 0x407;
    auto imageInTwoLanguages = groups(std::uint16_t { 5 }, std::uint16_t { 6 }, std::uint16_t { 7 });
    imageInTwoLanguages.insert(imageInTwoLanguages.begin() + 1, { 3, std::uint16_t { 1 }, third, 0x407 });
    struct Case {
        char const* name;
        std::vector<ProgramResource> resources;
        std::string image;
    };
    std::vector<Case> const cases {
        { "named, then numbered", groups(std::string("MAIN"), std::uint16_t { 1 }, std::uint16_t { 2 }), first },
        { "two names", groups(std::string("APP"), std::string("ZOO"), std::uint16_t { 1 }), first },
        { "numbers from the lowest", groups(std::uint16_t { 2 }, std::uint16_t { 7 }, std::uint16_t { 300 }), first },
        { "stored order, not the lowest number", groups(std::uint16_t { 7 }, std::uint16_t { 2 }, std::uint16_t { 1 }), first },
        { "a group in two languages: the first", inTwoLanguages, first },
        { "an image in two languages: the first", imageInTwoLanguages, first },
    };
    for (Kind const& kind : Kinds) {
        for (Case const& testCase : cases)
            EXPECT_EQ(ImagesOf(FirstProgramIcon(kind.build(testCase.resources).file)), std::vector<std::string> { testCase.image })
                << kind.name << ": " << testCase.name;
    }
}

TEST(FirstProgramIcon, GroupWithoutAllItsImagesGivesNothing)
{
    std::string const image = PngImage(40, 1);
    struct Case {
        char const* name;
        std::vector<ProgramResource> resources;
    };
    std::vector<Case> const cases {
        { "second image missing",
            { { 3, std::uint16_t { 1 }, image }, { 14, std::uint16_t { 1 }, testing::IconGroup({ { 1, image }, { 2, image } }) } } },
        { "image under another number",
            { { 3, std::uint16_t { 2 }, image }, { 14, std::uint16_t { 1 }, testing::IconGroup({ { 1, image } }) } } },
        { "image under a name", { { 3, std::string("1"), image }, { 14, std::uint16_t { 1 }, testing::IconGroup({ { 1, image } }) } } },
        { "image of another type", { { 2, std::uint16_t { 1 }, image }, { 14, std::uint16_t { 1 }, testing::IconGroup({ { 1, image } }) } } },
        { "no images at all", { { 14, std::uint16_t { 1 }, testing::IconGroup({ { 1, image } }) } } },
        { "only images, no group", { { 3, std::uint16_t { 1 }, image } } },
        { "only a version", { { 16, std::uint16_t { 1 }, image } } },
        { "no resources", {} },
    };
    for (Kind const& kind : Kinds) {
        for (Case const& testCase : cases)
            EXPECT_EQ(FirstProgramIcon(kind.build(testCase.resources).file), "") << kind.name << ": " << testCase.name;
    }
}

TEST(FirstProgramIcon, GroupHeaderMustBeAnIconGroup)
{
    struct Case {
        char const* name;
        std::size_t offset;
        std::uint32_t value;
        int width;
        bool readable;
    };
    Case const cases[] = {
        { "reserved word set", 0, 1, 2, false },
        { "cursor group", 2, 2, 2, false },
        { "no images", 4, 0, 2, false },
        { "one image of two", 4, 1, 2, true },
        { "three images, room for two", 4, 3, 2, false },
        { "count huge", 4, 0xFFFF, 2, false },
        { "image number past every image", 6 + 14 + 12, 0x7FFF, 2, false },
    };
    for (Kind const& kind : Kinds) {
        BuiltProgram built = kind.build(StandardResources());
        for (Case const& testCase : cases) {
            std::string file = built.file;
            WriteNumber(file, built.dataOffsets[2] + testCase.offset, testCase.value, testCase.width);
            EXPECT_EQ(FirstProgramIcon(file).empty(), !testCase.readable) << kind.name << ": " << testCase.name;
        }
    }
}

// ---- Images that would be larger than the file ----

TEST(FirstProgramIcon, ImagesTogetherNeverExceedTheFile)
{
    // One image named by the group many times: copied each time while the copies together
    // fit in the file (of between 2,000 and 3,000 bytes), refused beyond.
    std::string const image = PngImage(1000, 7);
    for (Kind const& kind : Kinds) {
        for (std::size_t times : { 1, 2, 3, 100 }) {
            std::vector<GroupImage> entries(times, GroupImage { 1, image });
            BuiltProgram built = kind.build({ { 3, std::uint16_t { 1 }, image }, { 14, std::uint16_t { 1 }, testing::IconGroup(entries) },
                { 16, std::uint16_t { 1 }, std::string(1100, 'v') } });
            std::string icon = FirstProgramIcon(built.file);
            if (times <= 2) {
                EXPECT_EQ(ImagesOf(icon), std::vector<std::string>(times, image)) << kind.name << " " << times;
                EXPECT_LT(built.file.size(), 3000u) << kind.name;
            } else {
                EXPECT_EQ(icon, "") << kind.name << " " << times;
            }
        }
    }
}

// ---- Cut and damaged files ----

TEST(FirstProgramIcon, EveryCutGivesNothingAndCrashesNothing)
{
    for (Kind const& kind : Kinds) {
        // The group ends the file, so every cut loses part of it.
        std::string file = kind.build(IconResources(std::uint16_t { 1 }, TwoImages)).file;
        std::string whole = FirstProgramIcon(file);
        ASSERT_EQ(ImagesOf(whole), (std::vector<std::string> { SmallBitmap, LargePng })) << kind.name;
        for (std::size_t cut = 0; cut < file.size(); ++cut)
            EXPECT_EQ(FirstProgramIcon(std::string_view(file).substr(0, cut)), "") << kind.name << " cut at " << cut;
        EXPECT_EQ(FirstProgramIcon(file + std::string(100, '\xFF')), whole) << kind.name << ": bytes after the end";
    }
}

// Every changed byte is read safely: the result is nothing, or an icon file whose images
// lie one after the other behind its directory and together are no larger than the file.
void ExpectEveryChangedByteIsSafe(std::string const& name, std::string const& program)
{
    for (std::size_t position = 0; position < program.size(); ++position) {
        for (char value : { '\0', '\x01', '\x7F', '\x80', '\xFF' }) {
            std::string file = program;
            file[position] = value;
            std::string icon = FirstProgramIcon(file);
            if (icon.empty())
                continue;
            std::size_t offset = 6 + 16 * ReadNumber(icon, 4, 2);
            for (IconEntry const& entry : DirectoryOf(icon)) {
                EXPECT_EQ(entry.offset, offset) << name << " " << position;
                offset += entry.size;
            }
            EXPECT_EQ(offset, icon.size()) << name << " " << position;
            EXPECT_LE(icon.size() - 6 - 16 * ReadNumber(icon, 4, 2), file.size()) << name << " " << position;
        }
    }
}

TEST(FirstProgramIcon, EveryChangedByteIsReadSafely)
{
    std::vector<GroupImage> small { { 1, PngImage(20, 1) }, { 2, PngImage(30, 2) } };
    for (Kind const& kind : Kinds)
        ExpectEveryChangedByteIsSafe(kind.name, kind.build(IconResources(std::string("APP"), small)).file);
}

struct Patch {
    std::size_t offset;
    std::uint32_t value;
    int width;
};

struct PatchCase {
    char const* name;
    std::vector<Patch> patches;
    bool readable;
};

std::string Patched(std::string file, std::vector<Patch> const& patches)
{
    std::size_t size = file.size();
    for (Patch const& patch : patches)
        WriteNumber(file, patch.offset, patch.value, patch.width);
    EXPECT_EQ(file.size(), size);
    return file;
}

void ExpectPatches(BuiltProgram const& built, std::vector<PatchCase> const& cases)
{
    std::string whole = FirstProgramIcon(built.file);
    ASSERT_FALSE(whole.empty());
    for (PatchCase const& testCase : cases) {
        std::string icon = FirstProgramIcon(Patched(built.file, testCase.patches));
        EXPECT_EQ(icon.empty() ? "nothing" : icon == whole ? "the icon" : "another icon", testCase.readable ? "the icon" : "nothing")
            << testCase.name;
    }
}

// The entry of a directory of the tree; its target field is four bytes further.
std::size_t Entry(BuiltProgram const& built, std::string const& directory, std::size_t index)
{
    return built.directories.at(directory) + 16 + 8 * index;
}

TEST(FirstProgramIcon, PortableSizesAndOffsetsPastTheEnd)
{
    BuiltProgram built = PortableProgram(StandardResources());
    std::size_t const section = testing::PortableHeader + 24 + 224;
    std::size_t const lastImage = built.dataEntries[1];
    std::size_t const group = built.dataEntries[2];
    std::uint32_t const fileSize = static_cast<std::uint32_t>(built.file.size());
    std::uint32_t const imageOffset = static_cast<std::uint32_t>(built.dataOffsets[1]);
    ExpectPatches(built,
        {
            { "image size huge", { { lastImage + 4, 0xFFFFFFFF, 4 } }, false },
            { "image one byte past the section", { { lastImage + 4, fileSize - imageOffset + 1, 4 } }, false },
            { "image address past the section", { { lastImage, testing::PortableSectionAddress + fileSize, 4 } }, false },
            { "image address before the section", { { lastImage, 0x10, 4 } }, false },
            { "image address at the last byte", { { lastImage, testing::PortableSectionAddress + fileSize - 0x201, 4 } }, false },
            { "image size 0", { { lastImage + 4, 0, 4 } }, false },
            { "group size huge", { { group + 4, 0xFFFFFFFF, 4 } }, false },
            { "group size shorter than its entries", { { group + 4, 6 + 14, 4 } }, false },
            { "section data past the end", { { section + 20, 0xFFFFFF00, 4 } }, false },
            { "section ends inside the last image", { { section + 16, imageOffset + 300 - 0x200 - 1, 4 } }, false },
            { "section data size huge", { { section + 16, 0xFFFFFFFF, 4 } }, true },
            { "section count huge, the first maps", { { testing::PortableHeader + 6, 0xFFFF, 2 } }, true },
            { "no sections", { { testing::PortableHeader + 6, 0, 2 } }, false },
            { "root entry count huge", { { Entry(built, "", 0) - 4, 0xFFFF, 2 }, { Entry(built, "", 0) - 2, 0xFFFF, 2 } }, true },
            { "icon names past the tree", { { Entry(built, "", 0) + 4, 0x8FFFFFF0, 4 } }, false },
            { "group names past the tree", { { Entry(built, "", 1) + 4, 0x8FFFFFF0, 4 } }, false },
            { "group data entry past the tree", { { Entry(built, "14/1", 0) + 4, 0x7FFFFFF0, 4 } }, false },
            { "image data entry past the tree", { { Entry(built, "3/2", 0) + 4, 0x7FFFFFF0, 4 } }, false },
        });
    // The image's own resource gives its size, whatever the group says.
    std::string lying = built.file;
    WriteNumber(lying, built.dataOffsets[2] + 6 + 8, 5, 4);
    EXPECT_EQ(ImagesOf(FirstProgramIcon(lying)), (std::vector<std::string> { SmallBitmap, LargePng }));
}

TEST(FirstProgramIcon, PortableTreesThatLoopEnd)
{
    // The tree is walked three levels deep and no further, whichever way its entries point.
    BuiltProgram built = PortableProgram(StandardResources());
    ExpectPatches(built,
        {
            { "group names are the root", { { Entry(built, "", 1) + 4, 0x80000000, 4 } }, false },
            { "group names are their own languages", { { Entry(built, "14", 0) + 4, 0x80000000 | static_cast<std::uint32_t>(built.directories.at("14") - 0x200), 4 } }, false },
            { "group languages are the root", { { Entry(built, "14", 0) + 4, 0x80000000, 4 } }, false },
            { "group language is a directory", { { Entry(built, "14/1", 0) + 4, 0x80000000, 4 } }, false },
            { "icon names are the root", { { Entry(built, "", 0) + 4, 0x80000000, 4 } }, false },
            { "icon languages are the icon names", { { Entry(built, "3", 1) + 4, 0x80000000 | static_cast<std::uint32_t>(built.directories.at("3") - 0x200), 4 } }, false },
            { "icon language is a directory", { { Entry(built, "3/1", 0) + 4, 0x80000000, 4 } }, false },
            { "types are data", { { Entry(built, "", 1) + 4, 0, 4 } }, false },
        });
    // Image numbers that match the root's type numbers find directories, not images.
    std::vector<GroupImage> images { { 3, PngImage(20, 1) }, { 14, PngImage(20, 2) } };
    BuiltProgram numbers = PortableProgram(IconResources(std::uint16_t { 1 }, images));
    std::string file = numbers.file;
    WriteNumber(file, Entry(numbers, "", 0) + 4, 0x80000000, 4);
    EXPECT_EQ(FirstProgramIcon(file), "");
}

TEST(FirstProgramIcon, NumberStoredTwiceIsTheFirstResource)
{
    // A third image between the two, renumbered to 1, follows the real image 1.
    std::vector<ProgramResource> resources = IconResources(std::uint16_t { 1 }, TwoImages);
    resources.insert(resources.begin() + 1, { 3, std::uint16_t { 3 }, PngImage(40, 3) });
    BuiltProgram portable = PortableProgram(resources);
    BuiltProgram segmented = SegmentedProgram(resources);
    std::string portableTwice = portable.file;
    WriteNumber(portableTwice, Entry(portable, "3", 1), 1, 4);
    std::string segmentedTwice = segmented.file;
    WriteNumber(segmentedTwice, segmented.dataEntries[1] + 6, 0x8001, 2);
    std::vector<std::string> const images { SmallBitmap, LargePng };
    EXPECT_EQ(ImagesOf(FirstProgramIcon(portableTwice)), images);
    EXPECT_EQ(ImagesOf(FirstProgramIcon(segmentedTwice)), images);
    // The first one broken: the second does not stand in.
    WriteNumber(portableTwice, portable.dataEntries[0] + 4, 0xFFFFFF, 4);
    WriteNumber(segmentedTwice, segmented.dataEntries[0], 0xFFFF, 2);
    EXPECT_EQ(FirstProgramIcon(portableTwice), "");
    EXPECT_EQ(FirstProgramIcon(segmentedTwice), "");
}

TEST(FirstProgramIcon, SegmentedSizesAndOffsetsPastTheEnd)
{
    BuiltProgram built = SegmentedProgram(StandardResources());
    std::size_t const lastImage = built.dataEntries[1];
    std::size_t const group = built.dataEntries[2];
    std::size_t const groupData = built.dataOffsets[2];
    std::size_t const table = testing::SegmentedTable;
    ExpectPatches(built,
        {
            { "image past the end", { { lastImage, 0xFFFF, 2 } }, false },
            { "image longer than its resource", { { groupData + 6 + 14 + 8, 305, 4 } }, false },
            { "image resource of length 0", { { lastImage + 2, 0, 2 } }, false },
            { "group past the end", { { group, 0xFFFF, 2 } }, false },
            { "group shorter than its entries", { { group + 2, 1, 2 } }, false },
            { "alignment shift 31", { { table, 31, 2 } }, false },
            { "alignment shift 32", { { table, 32, 2 } }, false },
            { "resource table past the end", { { testing::SegmentedHeader + 0x24, 0xFFFF, 2 } }, false },
            { "resource table empty", { { testing::SegmentedHeader + 0x26, table - testing::SegmentedHeader, 2 } }, false },
            { "icon count huge hides the group after it", { { built.directories.at("3") + 2, 0xFFFF, 2 } }, false },
            { "group count huge, the first is read", { { built.directories.at("14") + 2, 0xFFFF, 2 } }, true },
            { "image named, not numbered", { { lastImage + 6, 2, 2 } }, false },
        });
    // The group gives an image's size, within its resource.
    std::string shorter = built.file;
    WriteNumber(shorter, groupData + 6 + 14 + 8, 299, 4);
    EXPECT_EQ(ImagesOf(FirstProgramIcon(shorter)), (std::vector<std::string> { SmallBitmap, LargePng.substr(0, 299) }));
}

// ---- Not a program with icons ----

TEST(FirstProgramIcon, FilesThatAreNotProgramsGiveNothing)
{
    std::string const program = PortableProgram(StandardResources()).file;
    auto withHeader = [&](std::string_view header) {
        std::string file = program;
        WriteNumber(file, testing::PortableHeader, 0, 4);
        testing::WriteText(file, testing::PortableHeader, header);
        return file;
    };
    auto withOffset = [&](std::uint32_t offset) {
        std::string file = program;
        WriteNumber(file, 60, offset, 4);
        return file;
    };
    std::string optional = program;
    WriteNumber(optional, testing::PortableHeader + 24, 0x107, 2);
    std::string noResources = program;
    WriteNumber(noResources, testing::PortableHeader + 24 + 96 + 16, 0, 4);
    struct Case {
        char const* name;
        std::string file;
    };
    std::vector<Case> const cases {
        { "empty", "" },
        { "text", "A text file is read as a program only by accident; its bytes at sixty are letters.\n" },
        { "MZ only", "MZ" },
        { "ELF", std::string("\x7F" "ELF\2\1\1", 7) + std::string(120, '\0') },
        { "new header offset past the end", withOffset(0xFFFFFFF0) },
        { "new header offset at the last byte", withOffset(static_cast<std::uint32_t>(program.size() - 1)) },
        { "other header", withHeader("LE") },
        { "PE without its NULs", withHeader("PEPE") },
        { "unknown optional header", optional },
        { "no resource directory", noResources },
    };
    for (Case const& testCase : cases)
        EXPECT_EQ(FirstProgramIcon(testCase.file), "") << testCase.name;
}

}
}
