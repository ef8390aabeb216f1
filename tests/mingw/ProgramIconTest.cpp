// The first icon of a program linked by mingw-w64 from versioned.rc is the icon file that
// went in, image for image. The test passes the program's path in VELMORA_TEST_VERSIONED_EXE
// and the icon's in VELMORA_TEST_ICON.

#include "executables/ProgramIcon.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace velmora {
namespace {

std::string FileNamedBy(char const* variable)
{
    char const* path = std::getenv(variable);
    EXPECT_NE(path, nullptr) << variable;
    if (!path)
        return {};
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

std::size_t Field(std::string const& icon, std::size_t offset, int width)
{
    std::size_t value = 0;
    for (int index = width - 1; index >= 0; --index)
        value = value << 8 | static_cast<unsigned char>(icon.at(offset + static_cast<std::size_t>(index)));
    return value;
}

TEST(FirstProgramIcon, LinkedProgramGivesBackTheIconThatWentIn)
{
    std::string program = FileNamedBy("VELMORA_TEST_VERSIONED_EXE");
    std::string expected = FileNamedBy("VELMORA_TEST_ICON");
    ASSERT_FALSE(program.empty());
    ASSERT_GT(expected.size(), 6u);
    std::string icon = FirstProgramIcon(program);
    ASSERT_EQ(icon.size(), expected.size());
    std::size_t count = Field(expected, 4, 2);
    EXPECT_EQ(icon.substr(0, 6 + 16 * count), expected.substr(0, 6 + 16 * count)) << "the directory";
    for (std::size_t index = 0; index < count; ++index) {
        std::size_t size = Field(expected, 6 + 16 * index + 8, 4);
        std::size_t offset = Field(expected, 6 + 16 * index + 12, 4);
        EXPECT_EQ(icon.substr(offset, size), expected.substr(offset, size)) << "image " << index;
    }
}

}
}
