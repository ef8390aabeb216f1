#include "boxes/MessageBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

TEST(DecodeMessageBoxStyle, ButtonsDefaultIconAndModality)
{
    struct Case {
        std::int32_t style;
        std::vector<int> buttons;
        int defaultAnswer;
        MessageBoxIcon icon;
        MessageBoxModality modality;
    };
    Case const cases[] = {
        { 0, { 1 }, 1, MessageBoxIcon::None, MessageBoxModality::Application },
        { 48, { 1 }, 1, MessageBoxIcon::Exclamation, MessageBoxModality::Application },
        { 64, { 1 }, 1, MessageBoxIcon::Information, MessageBoxModality::Application },
        { 1 + 32, { 1, 2 }, 1, MessageBoxIcon::Question, MessageBoxModality::Application },
        { 2 + 16 + 512, { 3, 4, 5 }, 5, MessageBoxIcon::Stop, MessageBoxModality::Application },
        { 3 + 256, { 6, 7, 2 }, 7, MessageBoxIcon::None, MessageBoxModality::Application },
        { 4 + 4096, { 6, 7 }, 6, MessageBoxIcon::None, MessageBoxModality::System },
        { 5 + 8192 + 256, { 4, 2 }, 2, MessageBoxIcon::None, MessageBoxModality::Task },
        { 6, { 2, 10, 11 }, 2, MessageBoxIcon::None, MessageBoxModality::Application },
        // A default beyond the buttons falls back to the first; unknown sets show OK.
        { 512, { 1 }, 1, MessageBoxIcon::None, MessageBoxModality::Application },
        { 9, { 1 }, 1, MessageBoxIcon::None, MessageBoxModality::Application },
        // Only the low 16 bits count.
        { 0x10000 + 4, { 6, 7 }, 6, MessageBoxIcon::None, MessageBoxModality::Application },
        { -1, { 1 }, 1, MessageBoxIcon::None, MessageBoxModality::Application },
    };
    for (auto const& testCase : cases) {
        MessageBoxRequest request = DecodeMessageBoxStyle(testCase.style);
        EXPECT_EQ(request.buttons, testCase.buttons) << testCase.style;
        EXPECT_EQ(request.defaultAnswer, testCase.defaultAnswer) << testCase.style;
        EXPECT_EQ(request.icon, testCase.icon) << testCase.style;
        EXPECT_EQ(request.modality, testCase.modality) << testCase.style;
    }
}

TEST(FormatReport, PadsToThreePlaces)
{
    EXPECT_EQ(FormatReport("Run time error %3d\rat line %3d", { 1, 1 }), "Run time error   1\rat line   1");
    EXPECT_EQ(FormatReport("Run time error %3d\rat line %3d", { 12, 1234 }), "Run time error  12\rat line 1234");
    EXPECT_EQ(FormatReport("Unexpected error\rat line %3d", { 0 }), "Unexpected error\rat line   0");
    EXPECT_EQ(FormatReport("%3d", { -5 }), " -5");
}

}
}
