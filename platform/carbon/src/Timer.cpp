// Run-loop timers on a clock that only advance() moves.
#include <carbon/Timer.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

uint64_t clockMs = 0;

// Every timer that exists, in order of creation (which breaks ties between equal due times).
std::vector<carbon::Timer*>& timers()
{
    static std::vector<carbon::Timer*> all;
    return all;
}

uint32_t usableInterval(uint32_t ms)
{
    if (ms == 0) {
        std::fprintf(stderr, "carbon stand-in: a timer interval of 0 ms runs as 1 ms\n");
        return 1;
    }
    return ms;
}

} // namespace

namespace carbon {

Timer::Timer(uint32_t intervalMs, Callback callback)
    : interval(usableInterval(intervalMs)), callback(std::move(callback))
{
    timers().push_back(this);
}

Timer::~Timer()
{
    auto& all = timers();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Timer::start()
{
    running = true;
    due = clockMs + interval;
}

void Timer::stop()
{
    running = false;
}

void Timer::setInterval(uint32_t ms)
{
    interval = usableInterval(ms);
    if (running) {
        start();
    }
}

uint64_t RunLoop::now()
{
    return clockMs;
}

void RunLoop::advance(uint32_t ms)
{
    // A callback that moved the clock itself would make time run backwards afterwards.
    static bool advancing = false;
    if (advancing) {
        std::fprintf(stderr, "carbon stand-in: RunLoop::advance inside a timer is ignored\n");
        return;
    }
    advancing = true;
    const uint64_t target = clockMs + ms;
    for (;;) {
        Timer* next = nullptr;
        for (Timer* t : timers()) {
            if (t->running && t->due <= target && (next == nullptr || t->due < next->due)) {
                next = t;
            }
        }
        if (next == nullptr) {
            break;
        }
        clockMs = next->due;
        next->due += next->interval;
        // A copy: the callback may destroy its own timer.
        Timer::Callback fire = next->callback;
        if (fire) {
            fire();
        }
    }
    clockMs = target;
    advancing = false;
}

int32_t RunLoop::runningTimerCount()
{
    return static_cast<int32_t>(
        std::count_if(timers().begin(), timers().end(), [](Timer* t) { return t->running; }));
}

} // namespace carbon
