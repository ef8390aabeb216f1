#pragma once

// Windows programs built byte by byte, with whatever resources a test gives them: for the
// icon and version readers' tests and the icon fuzzer's seeds. Directories and tables keep the order the
// resources are given in, so a test chooses what comes first.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace velmora::testing {

// A little-endian number of `width` bytes at the offset, growing the bytes as needed.
inline void WriteNumber(std::string& bytes, std::size_t offset, std::uint64_t value, int width)
{
    if (bytes.size() < offset + static_cast<std::size_t>(width))
        bytes.resize(offset + static_cast<std::size_t>(width), '\0');
    for (int index = 0; index < width; ++index)
        bytes[offset + static_cast<std::size_t>(index)] = static_cast<char>(value >> (8 * index) & 0xFF);
}

// The little-endian number of `width` bytes at the offset (throws beyond the end).
inline std::uint64_t ReadNumber(std::string const& bytes, std::size_t offset, int width)
{
    std::uint64_t value = 0;
    for (int index = width - 1; index >= 0; --index)
        value = value << 8 | static_cast<unsigned char>(bytes.at(offset + static_cast<std::size_t>(index)));
    return value;
}

inline void WriteText(std::string& bytes, std::size_t offset, std::string_view text)
{
    if (bytes.size() < offset + text.size())
        bytes.resize(offset + text.size(), '\0');
    bytes.replace(offset, text.size(), text);
}

// A resource's name: a number or an (ASCII) text.
using ResourceName = std::variant<std::uint16_t, std::string>;

struct ProgramResource {
    std::uint16_t type { 0 };
    ResourceName name;
    std::string data;
    std::uint16_t language { 0x409 };
};

inline std::string NameKey(ResourceName const& name)
{
    if (auto const* number = std::get_if<std::uint16_t>(&name))
        return std::to_string(*number);
    return std::get<std::string>(name);
}

// A built program and the file offsets of its parts, for tests that break them.
struct BuiltProgram {
    std::string file;
    // 32-bit programs: "" is the root, "14" the names of type 14, "14/1" the languages of
    // its name 1. 16-bit programs: "" is the resource table, "14" the type record of 14.
    std::map<std::string, std::size_t> directories;
    std::vector<std::size_t> dataEntries;  // each resource's data entry or name record
    std::vector<std::size_t> dataOffsets;  // each resource's bytes
};

// Resources grouped by type and then by name, each in the order first given.
struct ResourceTree {
    struct Name {
        ResourceName name;
        std::vector<std::size_t> resources;  // one per language
    };
    struct Type {
        std::uint16_t type;
        std::vector<Name> names;
    };
    std::vector<Type> types;

    explicit ResourceTree(std::vector<ProgramResource> const& resources)
    {
        for (std::size_t index = 0; index < resources.size(); ++index) {
            auto const& resource = resources[index];
            Type* type = nullptr;
            for (auto& candidate : types)
                type = candidate.type == resource.type ? &candidate : type;
            if (!type)
                type = &types.emplace_back(Type { resource.type, {} });
            Name* name = nullptr;
            for (auto& candidate : type->names)
                name = candidate.name == resource.name ? &candidate : name;
            if (!name)
                name = &type->names.emplace_back(Name { resource.name, {} });
            name->resources.push_back(index);
        }
    }
};

inline constexpr std::size_t PortableHeader = 0x80;
inline constexpr std::size_t PortableSectionData = 0x200;
inline constexpr std::uint32_t PortableSectionAddress = 0x1000;

// A 32-bit program (PE32, or PE32+ when `plus`) with one ".rsrc" section holding the tree:
// every directory first, then the data entries, the names and the data.
inline BuiltProgram PortableProgram(std::vector<ProgramResource> const& resources, bool plus = false)
{
    ResourceTree tree(resources);
    BuiltProgram built;
    std::string& file = built.file;
    WriteText(file, 0, "MZ");
    WriteNumber(file, 60, PortableHeader, 4);
    WriteText(file, PortableHeader, std::string_view("PE\0\0", 4));
    std::size_t fileHeader = PortableHeader + 4;
    WriteNumber(file, fileHeader, plus ? 0x8664 : 0x14C, 2);
    WriteNumber(file, fileHeader + 2, 1, 2);
    std::size_t optionalSize = plus ? 240 : 224;
    WriteNumber(file, fileHeader + 16, optionalSize, 2);
    std::size_t optional = fileHeader + 20;
    WriteNumber(file, optional, plus ? 0x20B : 0x10B, 2);
    std::size_t directoryTable = optional + (plus ? 112 : 96);
    WriteNumber(file, directoryTable - 4, 16, 4);
    std::size_t section = optional + optionalSize;
    WriteText(file, section, ".rsrc");
    file.resize(PortableSectionData, '\0');

    auto directorySize = [](std::size_t entries) { return 16 + 8 * entries; };
    std::size_t directoriesEnd = directorySize(tree.types.size());
    for (auto const& type : tree.types) {
        directoriesEnd += directorySize(type.names.size());
        for (auto const& name : type.names)
            directoriesEnd += directorySize(name.resources.size());
    }
    std::size_t entriesEnd = directoriesEnd + 16 * resources.size();
    std::string bytes(entriesEnd, '\0');
    built.dataEntries.resize(resources.size());
    built.dataOffsets.resize(resources.size());

    std::size_t nextDirectory = 0;
    std::size_t nextEntry = directoriesEnd;
    auto writeDirectory = [&](std::string const& key, std::size_t named, std::size_t numbered) {
        std::size_t directory = nextDirectory;
        built.directories[key] = PortableSectionData + directory;
        WriteNumber(bytes, directory + 12, named, 2);
        WriteNumber(bytes, directory + 14, numbered, 2);
        nextDirectory += directorySize(named + numbered);
        return directory;
    };
    auto nameField = [&](ResourceName const& name) -> std::uint32_t {
        if (auto const* number = std::get_if<std::uint16_t>(&name))
            return *number;
        auto const& text = std::get<std::string>(name);
        std::size_t offset = bytes.size();
        WriteNumber(bytes, offset, text.size(), 2);
        for (char character : text)
            WriteNumber(bytes, bytes.size(), static_cast<unsigned char>(character), 2);
        return static_cast<std::uint32_t>(0x80000000 | offset);
    };
    auto countNamed = [](auto const& items, auto nameOf) {
        std::size_t named = 0;
        for (auto const& item : items)
            named += std::holds_alternative<std::string>(nameOf(item)) ? 1 : 0;
        return named;
    };

    // Breadth first: the root, every type's names, every name's languages.
    std::size_t root = writeDirectory("", 0, tree.types.size());
    std::vector<std::size_t> nameDirectories;
    for (std::size_t typeIndex = 0; typeIndex < tree.types.size(); ++typeIndex) {
        auto const& type = tree.types[typeIndex];
        std::string key = std::to_string(type.type);
        std::size_t named = countNamed(type.names, [](auto const& name) { return name.name; });
        std::size_t directory = writeDirectory(key, named, type.names.size() - named);
        WriteNumber(bytes, root + 16 + 8 * typeIndex, type.type, 4);
        WriteNumber(bytes, root + 16 + 8 * typeIndex + 4, 0x80000000 | directory, 4);
        nameDirectories.push_back(directory);
    }
    for (std::size_t typeIndex = 0; typeIndex < tree.types.size(); ++typeIndex) {
        auto const& type = tree.types[typeIndex];
        for (std::size_t nameIndex = 0; nameIndex < type.names.size(); ++nameIndex) {
            auto const& name = type.names[nameIndex];
            std::string key = std::to_string(type.type) + "/" + NameKey(name.name);
            std::size_t directory = writeDirectory(key, 0, name.resources.size());
            std::size_t entry = nameDirectories[typeIndex] + 16 + 8 * nameIndex;
            WriteNumber(bytes, entry, nameField(name.name), 4);
            WriteNumber(bytes, entry + 4, 0x80000000 | directory, 4);
            for (std::size_t languageIndex = 0; languageIndex < name.resources.size(); ++languageIndex) {
                std::size_t resource = name.resources[languageIndex];
                WriteNumber(bytes, directory + 16 + 8 * languageIndex, resources[resource].language, 4);
                WriteNumber(bytes, directory + 16 + 8 * languageIndex + 4, nextEntry, 4);
                built.dataEntries[resource] = PortableSectionData + nextEntry;
                nextEntry += 16;
            }
        }
    }
    for (std::size_t resource = 0; resource < resources.size(); ++resource) {
        bytes.resize((bytes.size() + 7) & ~std::size_t { 7 }, '\0');
        std::size_t entry = built.dataEntries[resource] - PortableSectionData;
        WriteNumber(bytes, entry, PortableSectionAddress + bytes.size(), 4);
        WriteNumber(bytes, entry + 4, resources[resource].data.size(), 4);
        built.dataOffsets[resource] = PortableSectionData + bytes.size();
        bytes += resources[resource].data;
    }

    WriteNumber(file, directoryTable + 16, PortableSectionAddress, 4);
    WriteNumber(file, directoryTable + 20, bytes.size(), 4);
    WriteNumber(file, section + 8, bytes.size(), 4);
    WriteNumber(file, section + 12, PortableSectionAddress, 4);
    WriteNumber(file, section + 16, bytes.size(), 4);
    WriteNumber(file, section + 20, PortableSectionData, 4);
    file += bytes;
    return built;
}

inline constexpr std::size_t SegmentedHeader = 0x40;
inline constexpr std::size_t SegmentedTable = 0x80;
inline constexpr int SegmentedAlignShift = 4;

// A 16-bit program whose resource table (alignment 16) keeps the resources' order; named
// types are not made, named resources are.
inline BuiltProgram SegmentedProgram(std::vector<ProgramResource> const& resources)
{
    ResourceTree tree(resources);
    BuiltProgram built;
    std::string& file = built.file;
    WriteText(file, 0, "MZ");
    WriteNumber(file, 60, SegmentedHeader, 4);
    WriteText(file, SegmentedHeader, "NE");
    WriteNumber(file, SegmentedHeader + 0x24, SegmentedTable - SegmentedHeader, 2);
    built.directories[""] = SegmentedTable;
    WriteNumber(file, SegmentedTable, SegmentedAlignShift, 2);
    built.dataEntries.resize(resources.size());
    built.dataOffsets.resize(resources.size());

    std::size_t record = SegmentedTable + 2;
    for (auto const& type : tree.types) {
        built.directories[std::to_string(type.type)] = record;
        std::size_t count = 0;
        for (auto const& name : type.names)
            count += name.resources.size();
        WriteNumber(file, record, 0x8000 | type.type, 2);
        WriteNumber(file, record + 2, count, 2);
        record += 8;
        for (auto const& name : type.names) {
            for (std::size_t resource : name.resources) {
                built.dataEntries[resource] = record;
                record += 12;
            }
        }
    }
    std::size_t names = record + 2;  // after the closing type number 0
    file.resize(names, '\0');
    for (auto const& type : tree.types) {
        for (auto const& name : type.names) {
            std::uint32_t field;
            if (auto const* number = std::get_if<std::uint16_t>(&name.name)) {
                field = 0x8000 | *number;
            } else {
                auto const& text = std::get<std::string>(name.name);
                field = static_cast<std::uint32_t>(file.size() - SegmentedTable);
                file += static_cast<char>(text.size());
                file += text;
            }
            for (std::size_t resource : name.resources)
                WriteNumber(file, built.dataEntries[resource] + 6, field, 2);
        }
    }
    file += '\0';  // the end of the names
    WriteNumber(file, SegmentedHeader + 0x26, file.size() - SegmentedHeader, 2);

    std::size_t unit = std::size_t { 1 } << SegmentedAlignShift;
    for (std::size_t resource = 0; resource < resources.size(); ++resource) {
        file.resize((file.size() + unit - 1) & ~(unit - 1), '\0');
        std::size_t entry = built.dataEntries[resource];
        WriteNumber(file, entry, file.size() >> SegmentedAlignShift, 2);
        WriteNumber(file, entry + 2, (resources[resource].data.size() + unit - 1) >> SegmentedAlignShift, 2);
        built.dataOffsets[resource] = file.size();
        file += resources[resource].data;
    }
    return built;
}

// ---- Icons ----

// One image of a group: its number among the icon resources, its bytes as stored and the
// fields the group keeps about it.
struct GroupImage {
    std::uint16_t number { 0 };
    std::string bytes;
    std::uint8_t width { 16 };
    std::uint8_t height { 16 };
    std::uint16_t bitCount { 32 };
};

// A square BMP image of 32 bits a pixel as an icon stores it: header (height doubled for
// the mask), colours, mask; the pixels come from the seed.
inline std::string BitmapImage(std::uint32_t size, std::uint8_t seed)
{
    std::string image(40, '\0');
    WriteNumber(image, 0, 40, 4);
    WriteNumber(image, 4, size, 4);
    WriteNumber(image, 8, 2 * size, 4);
    WriteNumber(image, 12, 1, 2);
    WriteNumber(image, 14, 32, 2);
    std::size_t pixels = std::size_t { size } * size;
    WriteNumber(image, 20, 4 * pixels, 4);
    for (std::size_t index = 0; index < 4 * pixels; ++index)
        image += static_cast<char>(seed + index * 7);
    std::size_t maskRow = ((size + 31) / 32) * 4;
    image.append(maskRow * size, '\0');
    return image;
}

// A PNG-stored image as far as the reader cares: the signature, then bytes from the seed.
inline std::string PngImage(std::size_t length, std::uint8_t seed)
{
    std::string image("\x89PNG\r\n\x1A\n", 8);
    for (std::size_t index = 0; image.size() < length; ++index)
        image += static_cast<char>(seed ^ index);
    return image;
}

// The group resource naming the images, in the order given.
inline std::string IconGroup(std::vector<GroupImage> const& images)
{
    std::string group;
    WriteNumber(group, 2, 1, 2);
    WriteNumber(group, 4, images.size(), 2);
    for (auto const& image : images) {
        std::size_t entry = group.size();
        WriteNumber(group, entry, image.width, 1);
        WriteNumber(group, entry + 1, image.height, 1);
        WriteNumber(group, entry + 4, 1, 2);
        WriteNumber(group, entry + 6, image.bitCount, 2);
        WriteNumber(group, entry + 8, image.bytes.size(), 4);
        WriteNumber(group, entry + 12, image.number, 2);
    }
    return group;
}

// A group and its images as a program's resources: each image, then the group, as
// types come in a linked program.
inline std::vector<ProgramResource> IconResources(ResourceName groupName, std::vector<GroupImage> const& images)
{
    std::vector<ProgramResource> resources;
    for (auto const& image : images)
        resources.push_back({ 3, image.number, image.bytes });
    resources.push_back({ 14, std::move(groupName), IconGroup(images) });
    return resources;
}

}
