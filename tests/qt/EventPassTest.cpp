#include "platform/ModuleEntry.h"
#include "platform/qt/QtUserInterface.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <unistd.h>

namespace velmora {
namespace {

// Counts what reaches it.
class Receiver : public QObject {
public:
    int events { 0 };

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        ++events;
        return true;
    }
};

// The pass before each script line: nothing is dispatched while nothing has arrived, and
// whatever arrives is dispatched by the next pass.
class EventPassTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ModuleSettings settings { true, "Passes", "" };
        toolkit = std::make_unique<QtUserInterface>(settings);
    }
    static void TearDownTestSuite() { toolkit.reset(); }

    void SetUp() override
    {
        // The dispatcher reports each pass it runs.
        passes = 0;
        connection = QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, [this] { ++passes; });
        Settle();
    }
    void TearDown() override { QObject::disconnect(connection); }

    // Passes until the toolkit has had nothing new for a while.
    void Settle()
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        while (std::chrono::steady_clock::now() < until) {
            toolkit->ProcessArrivedEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    int PassesOverManyLines()
    {
        int before = passes;
        for (int line = 0; line < 10000; ++line)
            toolkit->ProcessArrivedEvents();
        return passes - before;
    }

    // Lines run, each after its pass, until done() holds; false when a generous bound ran out.
    static bool LinesUntil(std::function<bool()> const& done)
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < until) {
            toolkit->ProcessArrivedEvents();
            if (done())
                return true;
            std::this_thread::yield();
        }
        return false;
    }

    static inline std::unique_ptr<QtUserInterface> toolkit;
    int passes { 0 };
    QMetaObject::Connection connection;
};

TEST_F(EventPassTest, NothingArrivedRunsNoPass)
{
    EXPECT_EQ(PassesOverManyLines(), 0);
}

TEST_F(EventPassTest, WorkAskedOfTheToolkitIsDispatchedBeforeTheNextLine)
{
    Receiver receiver;
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    toolkit->ExpectEvents();
    toolkit->ProcessArrivedEvents();
    EXPECT_EQ(receiver.events, 1);
    Settle();
    EXPECT_EQ(PassesOverManyLines(), 0);
}

TEST_F(EventPassTest, TheToolkitsOwnCallsExpectEvents)
{
    Receiver receiver;
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    toolkit->SetApplicationTitle("Passes");
    toolkit->ProcessArrivedEvents();
    EXPECT_EQ(receiver.events, 1);
}

TEST_F(EventPassTest, AnEventFromAnotherThreadIsDispatched)
{
    Receiver receiver;
    std::thread poster([&receiver] { QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User)); });
    poster.join();
    EXPECT_TRUE(LinesUntil([&receiver] { return receiver.events == 1; }));
    Settle();
    EXPECT_EQ(PassesOverManyLines(), 0);
}

TEST_F(EventPassTest, ATimerFires)
{
    bool fired = false;
    QTimer::singleShot(20, [&fired] { fired = true; });
    toolkit->ExpectEvents();  // the timer was started by a call into the toolkit
    EXPECT_TRUE(LinesUntil([&fired] { return fired; }));
    Settle();
    EXPECT_EQ(PassesOverManyLines(), 0);
}

TEST_F(EventPassTest, AReadableDescriptorIsDispatched)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    int reads = 0;
    {
        QSocketNotifier notifier(ends[0], QSocketNotifier::Read);
        QObject::connect(&notifier, &QSocketNotifier::activated, [&reads, &ends] {
            char byte;
            if (read(ends[0], &byte, 1) == 1)
                ++reads;
        });
        toolkit->ExpectEvents();
        Settle();
        ASSERT_EQ(write(ends[1], "x", 1), 1);
        EXPECT_TRUE(LinesUntil([&reads] { return reads == 1; }));
    }
    close(ends[0]);
    close(ends[1]);
}

}
}
