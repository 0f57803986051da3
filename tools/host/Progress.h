#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

// A render's progress on standard error, only when that is a terminal (never in a log): the
// share done, the time elapsed and an estimate of the time left, redrawn in place a few times a
// second, ending at 100 % on its own line.
class Progress
{
public:
    // `enabled` false (quiet) shows nothing either way.
    explicit Progress(bool enabled);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void update(int64_t done, int64_t total);
    // The 100 % line; nothing more is drawn after it.
    void finish();

private:
    using Clock = std::chrono::steady_clock;
    void draw(int64_t done, int64_t total);

    bool shown;
    bool drawn = false;
    size_t drawnWidth = 0; // characters of the line drawn last
    bool finished = false;
    int64_t lastTotal = 0;
    Clock::time_point start = Clock::now();
    Clock::time_point last{};
};
