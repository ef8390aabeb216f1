#include "platform/LazyPort.h"
#include "platform/PowerControl.h"

#include <gtest/gtest.h>

#include <memory>

namespace velmora {
namespace {

class CountingPowerControl final : public PowerControl {
public:
    explicit CountingPowerControl(bool answer)
        : m_answer(answer)
    {
    }

    bool Request(PowerAction) override
    {
        ++requests;
        return m_answer;
    }

    int requests { 0 };

private:
    bool m_answer;
};

// The module's port, made by a factory that counts how often it is asked.
struct CountingFactory {
    int loads { 0 };
    CountingPowerControl* made { nullptr };

    LazyPort<PowerControl>::Factory Factory()
    {
        return [this]() -> std::unique_ptr<PowerControl> {
            ++loads;
            auto port = std::make_unique<CountingPowerControl>(true);
            made = port.get();
            return port;
        };
    }
};

TEST(LazyPort, LoadsTheModuleOnTheFirstCallAndCallsItFromThenOn)
{
    CountingPowerControl fallback(false);
    CountingFactory factory;
    LazyPort<PowerControl> port(fallback, factory.Factory());
    EXPECT_EQ(factory.loads, 0);
    EXPECT_EQ(port.Loaded(), nullptr);

    EXPECT_TRUE(port->Request(PowerAction::PowerOff));
    EXPECT_TRUE(port->Request(PowerAction::Reboot));
    EXPECT_EQ(factory.loads, 1);
    ASSERT_NE(factory.made, nullptr);
    EXPECT_EQ(factory.made->requests, 2);
    EXPECT_EQ(fallback.requests, 0);
    EXPECT_EQ(port.Loaded(), factory.made);
}

TEST(LazyPort, WithoutAFactoryTheFallbackAnswersEveryCall)
{
    CountingPowerControl fallback(false);
    LazyPort<PowerControl> port(fallback, nullptr);
    EXPECT_FALSE(port->Request(PowerAction::PowerOff));
    EXPECT_FALSE((*port).Request(PowerAction::Reboot));
    EXPECT_EQ(fallback.requests, 2);
    EXPECT_EQ(port.Loaded(), nullptr);
}

TEST(LazyPort, AFailedLoadIsReportedToEveryLaterCallWithoutAskingAgain)
{
    CountingPowerControl fallback(false);
    int loads = 0;
    LazyPort<PowerControl> port(fallback, [&loads]() -> std::unique_ptr<PowerControl> {
        ++loads;
        throw PortUnavailable { "velmora-power.so: missing" };
    });
    EXPECT_THROW(port->Request(PowerAction::PowerOff), PortUnavailable);
    EXPECT_THROW(port->Request(PowerAction::PowerOff), PortUnavailable);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(fallback.requests, 0);
}

TEST(LazyPort, AFactoryThatMakesNothingIsAFailedLoad)
{
    CountingPowerControl fallback(false);
    LazyPort<PowerControl> port(fallback, [] { return std::unique_ptr<PowerControl> {}; });
    EXPECT_THROW(port->Request(PowerAction::PowerOff), PortUnavailable);
    EXPECT_EQ(fallback.requests, 0);
}

TEST(LazyPort, ResetEndsTheModulesPortAndTheNextCallMakesANewOne)
{
    CountingPowerControl fallback(false);
    CountingFactory factory;
    LazyPort<PowerControl> port(fallback, factory.Factory());
    port->Request(PowerAction::PowerOff);
    port.Reset();
    EXPECT_EQ(port.Loaded(), nullptr);
    port->Request(PowerAction::PowerOff);
    EXPECT_EQ(factory.loads, 2);
}

}
}
