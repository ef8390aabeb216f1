#include "TestRuntime.h"

#include "host/OnDemandUserInterface.h"
#include "platform/PortUnavailable.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using testing::RecordingUserInterface;

// Hands out a recording toolkit and remembers what it was made with.
struct ToolkitFactory {
    int made { 0 };
    ModuleSettings settings;
    std::string title;
    std::string icon;
    RecordingUserInterface* toolkit { nullptr };
    std::optional<std::string> failure;
    bool missing { false };

    OnDemandUserInterface::ModuleFactory Factory()
    {
        return [this](ModuleSettings const& given) -> std::unique_ptr<UserInterface> {
            ++made;
            if (failure)
                throw PortUnavailable { *failure, missing };
            settings = given;
            title = given.applicationTitle;
            icon = given.applicationIcon;
            auto made = std::make_unique<RecordingUserInterface>();
            toolkit = made.get();
            return made;
        };
    }
};

MessageBoxRequest Info()
{
    MessageBoxRequest request;
    request.text = "hello";
    request.buttons = { 1 };
    return request;
}

TEST(OnDemandUserInterface, CallsThatNeedNoToolkitDoNotStartIt)
{
    RecordingUserInterface fallback;
    ToolkitFactory factory;
    OnDemandUserInterface userInterface(fallback, factory.Factory(), true);
    userInterface.SetApplicationTitle("Cleaner");
    userInterface.SetApplicationIcon("/icons/cleaner.png");
    userInterface.ProcessPendingEvents();
    userInterface.SetBusyCursor(true);
    EXPECT_EQ(factory.made, 0);

    userInterface.ShowMessageBox(Info());
    userInterface.ShowMessageBox(Info());
    ASSERT_EQ(factory.made, 1) << "loaded once, on the first box";
    EXPECT_TRUE(factory.settings.offscreen);
    EXPECT_EQ(factory.title, "Cleaner");
    EXPECT_EQ(factory.icon, "/icons/cleaner.png");
    EXPECT_EQ(factory.toolkit->boxes.size(), 2u);
    EXPECT_TRUE(fallback.boxes.empty());
}

TEST(OnDemandUserInterface, WithoutAFactoryTheFallbackAnswers)
{
    RecordingUserInterface fallback;
    OnDemandUserInterface userInterface(fallback, nullptr, false);
    userInterface.ShowMessageBox(Info());
    EXPECT_EQ(fallback.boxes.size(), 1u);
}

TEST(OnDemandUserInterface, AModuleThatCannotBeLoadedIsReportedToEveryCallNeedingIt)
{
    RecordingUserInterface fallback;
    ToolkitFactory factory;
    factory.failure = "the module velmora-qt.so is missing";
    OnDemandUserInterface userInterface(fallback, factory.Factory(), false);
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            userInterface.ShowMessageBox(Info());
            ADD_FAILURE() << "the box was answered without the module";
        } catch (PortUnavailable const& failure) {
            EXPECT_EQ(failure.message, "the module velmora-qt.so is missing");
        }
    }
    EXPECT_EQ(factory.made, 1) << "tried once";
    EXPECT_TRUE(fallback.boxes.empty()) << "never papered over by the fallback";
    userInterface.ProcessPendingEvents();  // still free
}

TEST(OnDemandUserInterface, AMissingModuleLeavesBoxesWhoseAnswerIsKnownToTheFallback)
{
    struct Case {
        char const* name;
        bool missing;
        bool answered;
        bool fallbackAnswers;
    };
    Case const cases[] = {
        { "missing, answered", true, true, true },
        { "missing, for a person", true, false, false },
        { "unusable, answered", false, true, false },
        { "unusable, for a person", false, false, false },
    };
    for (Case const& test : cases) {
        RecordingUserInterface fallback;
        ToolkitFactory factory;
        factory.failure = "the module velmora-qt.so is missing";
        factory.missing = test.missing;
        OnDemandUserInterface userInterface(fallback, factory.Factory(), true);
        MessageBoxRequest message = Info();
        InputBoxRequest input;
        input.prompt = "Name?";
        input.value = "preset";
        if (test.answered) {
            message.automaticAnswer = 1;
            input.automaticAnswer = InputBoxAnswer { true, "typed" };
        }
        bool refused = false;
        try {
            EXPECT_EQ(userInterface.ShowMessageBox(message), 1) << test.name;
            EXPECT_EQ(userInterface.ShowInputBox(input), std::optional<std::string>("typed")) << test.name;
        } catch (PortUnavailable const& failure) {
            refused = true;
            EXPECT_EQ(failure.message, "the module velmora-qt.so is missing") << test.name;
        }
        EXPECT_EQ(refused, !test.fallbackAnswers) << test.name;
        EXPECT_EQ(fallback.boxes.size(), test.fallbackAnswers ? 1u : 0u) << test.name;
        EXPECT_EQ(fallback.inputBoxes.size(), test.fallbackAnswers ? 1u : 0u) << test.name;
        EXPECT_EQ(factory.made, 1) << test.name << ": tried once";
    }
}

}
}
