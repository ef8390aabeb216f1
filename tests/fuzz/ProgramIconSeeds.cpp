// Writes the icon reader fuzzer's seeds: programs of each kind built as the unit tests
// build them. Usage: velmora-icon-seeds FOLDER

#include "../unit/WindowsProgramBuilder.h"

#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

int main(int argumentCount, char** arguments)
{
    using namespace velmora::testing;
    if (argumentCount != 2) {
        std::cerr << "usage: velmora-icon-seeds FOLDER\n";
        return 2;
    }
    std::string folder = arguments[1];

    auto twoImages = IconResources(std::uint16_t { 1 }, { { 1, BitmapImage(16, 0x11) }, { 2, PngImage(120, 0x5A), 32, 32 } });
    twoImages.push_back({ 16, std::uint16_t { 1 }, std::string(40, 'v') });
    auto threeGroups = IconResources(std::string("MAIN"), { { 1, PngImage(30, 1) } });
    for (auto const& resource : IconResources(std::uint16_t { 2 }, { { 2, PngImage(40, 2) }, { 3, PngImage(20, 3) } }))
        threeGroups.push_back(resource);
    for (auto const& resource : IconResources(std::uint16_t { 7 }, { { 1, PngImage(30, 1) } }))
        threeGroups.push_back(resource);
    auto oneSmall = IconResources(std::uint16_t { 1 }, { { 5, PngImage(12, 9), 48, 48, 8 } });

    struct Seed {
        std::string name;
        std::vector<ProgramResource> resources;
    };
    std::vector<Seed> const seeds { { "two-images", twoImages }, { "three-groups", threeGroups }, { "one-small", oneSmall } };
    for (auto const& seed : seeds) {
        std::vector<std::pair<std::string, BuiltProgram>> programs {
            { "pe32-", PortableProgram(seed.resources) },
            { "pe32plus-", PortableProgram(seed.resources, true) },
            { "ne-", SegmentedProgram(seed.resources) },
        };
        for (auto const& [prefix, program] : programs) {
            std::ofstream out(folder + "/" + prefix + seed.name, std::ios::binary);
            out << program.file;
            if (!out) {
                std::cerr << "velmora-icon-seeds: cannot write into " << folder << "\n";
                return 1;
            }
        }
    }
    return 0;
}
