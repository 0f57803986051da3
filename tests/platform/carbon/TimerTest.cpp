/*
 * Drives timers by a simulated clock that moves only when RunLoop::advance is called, so callbacks
 * run inside that call and no test really waits. The clock and the count of running timers are
 * shared by the process, so expectations are relative to a reading taken first.
 */
#include <carbon/Timer.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

TEST(Timer, FiresOncePerIntervalFromItsStart)
{
    int fired = 0;
    carbon::Timer t(50, [&] { ++fired; });
    carbon::RunLoop::advance(100);
    EXPECT_EQ(fired, 0); // not started
    t.start();
    carbon::RunLoop::advance(49);
    EXPECT_EQ(fired, 0);
    carbon::RunLoop::advance(1);
    EXPECT_EQ(fired, 1);
    // The clock goes from 50 to 170 after the start, so the firing at 200 is not reached.
    carbon::RunLoop::advance(120); // due at 100 and 150 after the start
    EXPECT_EQ(fired, 3);
    t.stop();
    t.stop();
    carbon::RunLoop::advance(500);
    EXPECT_EQ(fired, 3);
}

TEST(Timer, RestartingOrChangingTheIntervalMakesNoSecondTimer)
{
    int fired = 0;
    carbon::Timer t(100, [&] { ++fired; });
    const int32_t runningBefore = carbon::RunLoop::runningTimerCount();
    t.start();
    carbon::RunLoop::advance(60);
    t.start(); // starts over: next due 100 from here
    EXPECT_EQ(carbon::RunLoop::runningTimerCount(), runningBefore + 1);
    // Now 120 after the first start: the original schedule would have fired at 100, the restarted
    // one is due at 160.
    carbon::RunLoop::advance(60);
    EXPECT_EQ(fired, 0);
    t.setInterval(50); // running: starts over at 50
    EXPECT_EQ(t.getInterval(), 50u);
    // Restarted at 120 with interval 50, it fires at 170 and at 220, the very end of this advance.
    carbon::RunLoop::advance(100);
    EXPECT_EQ(fired, 2);
}

TEST(Timer, FiresInDueOrderAndSeesTheClockAtItsDueTime)
{
    std::vector<std::string> log;
    carbon::Timer slow(30,
                       [&] { log.push_back("slow@" + std::to_string(carbon::RunLoop::now())); });
    carbon::Timer fast(20,
                       [&] { log.push_back("fast@" + std::to_string(carbon::RunLoop::now())); });
    const uint64_t t0 = carbon::RunLoop::now();
    slow.start();
    fast.start();
    // Both timers are due at 60, where slow, created first, goes before fast.
    carbon::RunLoop::advance(60);
    auto at = [t0](const char* name, uint64_t ms) {
        return name + ("@" + std::to_string(t0 + ms));
    };
    // Equal due times fire in creation order.
    EXPECT_EQ(log, (std::vector<std::string>{at("fast", 20), at("slow", 30), at("fast", 40),
                                             at("slow", 60), at("fast", 60)}));
    EXPECT_EQ(carbon::RunLoop::now(), t0 + 60);
}

TEST(Timer, ACallbackMayStopOrDestroyTimers)
{
    int otherFired = 0;
    auto other = std::make_unique<carbon::Timer>(10, [&] { ++otherFired; });
    std::unique_ptr<carbon::Timer> self;
    int selfFired = 0;
    self = std::make_unique<carbon::Timer>(5, [&] {
        ++selfFired;
        // At 5 the other timer, due at 10, is destroyed before it can fire. The running timer then
        // destroys itself as its last step, so the callback touches nothing afterwards.
        other.reset();
        self.reset();
    });
    self->start();
    other->start();
    carbon::RunLoop::advance(100);
    EXPECT_EQ(selfFired, 1);
    EXPECT_EQ(otherFired, 0);
    EXPECT_EQ(self, nullptr);
}

TEST(Timer, TheClockCannotBeMovedFromInsideATimer)
{
    int fired = 0;
    carbon::Timer t(10, [&] {
        ++fired;
        carbon::RunLoop::advance(1000); // refused
    });
    const uint64_t t0 = carbon::RunLoop::now();
    t.start();
    // Firings fall at 10 and 20; the next, at 30, is out of reach. Had a nested advance worked,
    // the clock would be over 1000 ahead.
    carbon::RunLoop::advance(25);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(carbon::RunLoop::now(), t0 + 25);
}
