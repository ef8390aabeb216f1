#include "executables/ProgramIcon.h"

#include "executables/ExecutableResources.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace velmora {

namespace {

using executable::NumberedBit;
using executable::Offset;
using executable::ResourceData;
using executable::Word;

// A group starts with reserved, type and count words; an icon file starts the same way.
constexpr Offset DirectoryHeaderSize = 6;
constexpr std::uint16_t IconDirectoryType = 1;
// Width, height, colours, reserved, planes, bits per pixel: the same in a group and a file.
constexpr Offset SharedFieldsSize = 8;
constexpr Offset GroupEntrySize = 14;
constexpr Offset FileEntrySize = 16;

struct GroupEntry {
    std::string_view sharedFields;
    std::uint32_t declaredSize { 0 };
    std::uint16_t number { 0 };
};

std::optional<std::vector<GroupEntry>> ReadGroup(std::string_view group)
{
    auto reserved = Word(group, 0);
    auto type = Word(group, 2);
    auto count = Word(group, 4);
    if (reserved != 0 || type != IconDirectoryType || !count || *count == 0
        || !executable::Holds(group, DirectoryHeaderSize, GroupEntrySize * *count))
        return std::nullopt;
    std::vector<GroupEntry> entries;
    entries.reserve(*count);
    for (Offset index = 0; index < *count; ++index) {
        Offset entry = DirectoryHeaderSize + GroupEntrySize * index;
        entries.push_back({ executable::Slice(group, entry, SharedFieldsSize), *executable::DoubleWord(group, entry + 8),
            *Word(group, entry + 12) });
    }
    return entries;
}

// The image numbers a group names, each once and sorted, with the images found for them.
// The first resource of a number decides, whole or broken, as a lookup by number would.
class WantedImages {
public:
    explicit WantedImages(std::vector<GroupEntry> const& entries)
    {
        for (GroupEntry const& entry : entries)
            numbers.push_back(entry.number);
        std::sort(numbers.begin(), numbers.end());
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
        slots.resize(numbers.size());
        unseen = numbers.size();
        for (GroupEntry const& entry : entries) {
            Slot& slot = SlotOf(entry.number);
            slot.largestDeclaredSize = std::max(slot.largestDeclaredSize, entry.declaredSize);
        }
    }

    // Where the image of the number goes: nothing when it is not wanted or already seen.
    std::optional<std::string_view>* Place(std::uint32_t number)
    {
        if (number > std::numeric_limits<std::uint16_t>::max() || !std::binary_search(numbers.begin(), numbers.end(), number))
            return nullptr;
        Slot& slot = SlotOf(static_cast<std::uint16_t>(number));
        if (slot.seen)
            return nullptr;
        slot.seen = true;
        --unseen;
        return &slot.image;
    }

    bool AllSeen() const
    {
        return unseen == 0;
    }

    // Only for numbers of the group.
    std::optional<std::string_view> Image(std::uint16_t number)
    {
        return SlotOf(number).image;
    }

    // The largest size the group gives the number's image.
    std::uint32_t DeclaredSize(std::uint16_t number)
    {
        return SlotOf(number).largestDeclaredSize;
    }

private:
    struct Slot {
        bool seen { false };
        std::optional<std::string_view> image;
        std::uint32_t largestDeclaredSize { 0 };
    };

    Slot& SlotOf(std::uint16_t number)
    {
        auto found = std::lower_bound(numbers.begin(), numbers.end(), number);
        return slots[static_cast<std::size_t>(found - numbers.begin())];
    }
    std::vector<std::uint16_t> numbers;
    std::vector<Slot> slots;
    std::size_t unseen { 0 };
};

void AppendWord(std::string& bytes, std::uint32_t value)
{
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8 & 0xFF);
}

void AppendDoubleWord(std::string& bytes, std::uint32_t value)
{
    AppendWord(bytes, value & 0xFFFF);
    AppendWord(bytes, value >> 16);
}

// The icon file of a group whose images are all found. The images together may not be
// larger than the file they came from: a group that names one image many times, or
// images that overlap, would otherwise make far more bytes than the program holds.
std::string IconFile(std::vector<GroupEntry> const& entries, WantedImages& wanted, std::string_view file)
{
    Offset imageBytes = 0;
    for (GroupEntry const& entry : entries) {
        auto image = wanted.Image(entry.number);
        if (!image || image->empty())
            return {};
        imageBytes += image->size();
        if (imageBytes > file.size())
            return {};
    }
    Offset offset = DirectoryHeaderSize + FileEntrySize * entries.size();
    if (offset + imageBytes > std::numeric_limits<std::uint32_t>::max())
        return {};
    std::string icon;
    icon.reserve(static_cast<std::size_t>(offset + imageBytes));
    AppendWord(icon, 0);
    AppendWord(icon, IconDirectoryType);
    AppendWord(icon, static_cast<std::uint32_t>(entries.size()));
    for (GroupEntry const& entry : entries) {
        auto size = wanted.Image(entry.number)->size();
        icon += entry.sharedFields;
        AppendDoubleWord(icon, static_cast<std::uint32_t>(size));
        AppendDoubleWord(icon, static_cast<std::uint32_t>(offset));
        offset += size;
    }
    for (GroupEntry const& entry : entries)
        icon += *wanted.Image(entry.number);
    return icon;
}

// ---- 32-bit programs ----

// The icon type's names are walked once, whatever the group's size, until every image
// the group names is seen.
std::string PortableIcon(std::string_view file, Offset header)
{
    auto resources = executable::OpenPortableResources(file, header);
    if (!resources)
        return {};
    auto group = executable::FindPortableResource(*resources, executable::IconGroupType, std::nullopt);
    auto groupBytes = group ? group->Whole() : std::nullopt;
    if (!groupBytes)
        return {};
    auto entries = ReadGroup(*groupBytes);
    if (!entries)
        return {};
    auto iconTarget = executable::DirectoryEntry(resources->tree, 0, executable::IconType);
    auto icons = iconTarget ? executable::Subdirectory(*iconTarget) : std::nullopt;
    if (!icons)
        return {};
    WantedImages wanted(*entries);
    executable::VisitDirectory(resources->tree, *icons, [&](std::uint32_t name, std::uint32_t target) {
        if (auto* place = wanted.Place(name)) {
            // The image's size is the one its own resource declares; the group's may differ.
            if (auto data = executable::FirstLanguageData(*resources, target))
                *place = data->Whole();
        }
        return !wanted.AllSeen();
    });
    return IconFile(*entries, wanted, file);
}

// ---- 16-bit programs ----

// The table only knows sizes rounded up to its alignment, so an image is as long as its
// group says, within its resource.
std::string SegmentedIcon(std::string_view file, Offset header)
{
    auto resources = executable::OpenSegmentedResources(file, header);
    if (!resources)
        return {};
    auto groups = executable::FindSegmentedType(*resources, NumberedBit | executable::IconGroupType);
    if (!groups)
        return {};
    std::optional<std::vector<GroupEntry>> entries;
    executable::VisitSegmentedNames(*resources, *groups, [&](std::uint16_t, ResourceData const& data) {
        entries = ReadGroup(data.available);
        return false;
    });
    auto icons = executable::FindSegmentedType(*resources, NumberedBit | executable::IconType);
    if (!entries || !icons)
        return {};
    WantedImages wanted(*entries);
    executable::VisitSegmentedNames(*resources, *icons, [&](std::uint16_t name, ResourceData const& data) {
        if (!(name & NumberedBit))
            return true;
        auto number = static_cast<std::uint16_t>(name & ~NumberedBit);
        auto* place = wanted.Place(number);
        if (!place)
            return !wanted.AllSeen();
        // Every entry naming the image must fit in its resource.
        Offset size = wanted.DeclaredSize(number);
        if (size <= data.available.size())
            *place = data.available.substr(0, static_cast<std::size_t>(size));
        return !wanted.AllSeen();
    });
    return IconFile(*entries, wanted, file);
}

}

std::string FirstProgramIcon(std::string_view file)
{
    auto header = executable::NewHeaderOffset(file);
    if (!header)
        return {};
    switch (file[static_cast<std::size_t>(*header)]) {
    case 'N':
        return SegmentedIcon(file, *header);
    case 'P':
        return PortableIcon(file, *header);
    default:
        return {};
    }
}

}
