// Our own run-loop timers for the Carbon stand-in (what event-loop timers are on the original
// platform). There are no threads: time is a counter of milliseconds that only the host (its
// main loop) or a test moves on, and due timers fire inside that call, one after another.
#pragma once

#include <cstdint>
#include <functional>

namespace carbon {

// [UI thread] A repeating timer. Destroying it stops it.
class Timer
{
public:
    using Callback = std::function<void()>;

    Timer(uint32_t intervalMs, Callback callback);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Starts the timer, first due one interval from now; a running timer starts over.
    void start();
    // Stops the timer; stopping a stopped timer does nothing.
    void stop();
    bool isRunning() const { return running; }

    // A new interval takes effect at the next start; a running timer is started over with it.
    void setInterval(uint32_t ms);
    uint32_t getInterval() const { return interval; }

private:
    friend struct RunLoop;
    uint32_t interval;
    Callback callback;
    bool running = false;
    uint64_t due = 0;
};

// [UI thread] The process's run loop clock.
struct RunLoop
{
    // Milliseconds since the process started its clock.
    static uint64_t now();
    // Moves the clock on by ms and fires every timer that falls due on the way, in order of
    // their due times; a timer that falls due several times fires each time. A callback may
    // start, stop or destroy timers, its own included; its own call of advance is refused
    // with a message.
    static void advance(uint32_t ms);
    // Timers that are running now.
    static int32_t runningTimerCount();
};

} // namespace carbon
