/*
 * Draws a one-line progress display on a terminal and overwrites it in place. update limits how
 * often draw runs, finish forces the last line, and the destructor ends a line that was left open.
 * Without a terminal they print nothing.
 */
#include "Progress.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// A redraw at most this often.
constexpr auto kInterval = std::chrono::milliseconds(200);

// Rounds to the nearest second; minutes do not roll over into hours, so 3725 gives 62:05.
std::string clockText(double seconds)
{
    const auto whole = static_cast<long long>(seconds + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return text;
}

} // namespace

Progress::Progress(bool enabled) : shown(enabled && ::isatty(STDERR_FILENO) == 1) {}

Progress::~Progress()
{
    if (drawn && !finished) {
        std::fputc('\n', stderr); // a failed render leaves its last line standing
    }
}

void Progress::update(int64_t done, int64_t total)
{
    // Stored before the early return, because finish needs the total even when this call draws
    // nothing.
    lastTotal = total;
    const auto now = Clock::now();
    if (!shown || now - last < kInterval) {
        return;
    }
    last = now;
    draw(done, total);
}

void Progress::finish()
{
    if (shown && !finished) {
        draw(lastTotal, lastTotal);
        std::fputc('\n', stderr);
        finished = true;
    }
}

void Progress::draw(int64_t done, int64_t total)
{
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    const double share = total > 0 ? double(done) / double(total) : 1.0;
    // Assumes a steady pace: 10 s elapsed at a share of 0.25 gives 10 * 0.75 / 0.25 = 30 s left.
    // At a share of 0 there is no estimate, which also avoids dividing by zero.
    const std::string left =
        share > 0.0 ? ", about " + clockText(elapsed * (1.0 - share) / share) + " left" : "";
    const std::string text = "rendering " + std::to_string(int(100.0 * share)) + " %, " +
                             clockText(elapsed) + " elapsed" + (done < total ? left : "");
    // Spaces over whatever of the last line this one does not cover.
    const size_t cover = std::max(text.size(), drawnWidth);
    std::fprintf(stderr, "\r%-*s", int(cover), text.c_str());
    std::fflush(stderr);
    drawnWidth = text.size();
    drawn = true;
}
