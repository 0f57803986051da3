/*
 * Reads an automation text whole, drops a leading byte-order mark and turns each remaining line
 * into a control change with an input frame. The time is parsed here; the name and value go to
 * plainChange, which is given the instance to resolve them. Whatever is wrong with a line is
 * thrown with the path and line number in front. The sort comes last, so the file itself may list
 * its changes in any order.
 */
#include "Automation.h"

#include "BoundedRead.h"
#include "HostError.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

constexpr const char kByteOrderMark[] = "\xEF\xBB\xBF";

} // namespace

std::vector<AutomationEvent> readAutomation(const std::string& path, const HostInstance& instance,
                                            int32_t sampleRate)
{
    std::string text = readBoundedFile(path, "automation file");
    // Editors on some systems begin a UTF-8 text with a byte-order mark.
    if (text.rfind(kByteOrderMark, 0) == 0) {
        text.erase(0, std::strlen(kByteOrderMark));
    }
    std::istringstream lines(text);
    std::vector<AutomationEvent> events;
    std::string line;
    for (int lineNumber = 1; std::getline(lines, line); ++lineNumber) {
        const std::string where = path + ":" + std::to_string(lineNumber) + ": ";
        // A carriage return counts as blank here, so an empty line with Windows line ends is
        // skipped too.
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        // Control names hold no comma: the time ends at the first one, the value starts after
        // the last one.
        const auto timeEnd = line.find(',');
        const auto valueStart = line.rfind(',');
        // With a single comma both searches find the same place, so the line has no room for a
        // name.
        if (timeEnd == std::string::npos || valueStart == timeEnd) {
            throw HostError(where + "expected 'seconds,control name,plain value'");
        }
        const std::string timeText = line.substr(0, timeEnd);
        char* end = nullptr;
        const double seconds = std::strtod(timeText.c_str(), &end);
        // Only blanks may follow the number. The range test is negated as a whole so that NaN
        // fails it, and the upper bound keeps the frame number far inside 64 bits.
        if (end == timeText.c_str() ||
            std::string(end).find_first_not_of(" \t") != std::string::npos ||
            !(seconds >= 0.0 && seconds < 1e9)) {
            throw HostError(where + "the time '" + timeText + "' is not a number of seconds >= 0");
        }
        try {
            const ControlChange change =
                plainChange(instance, line.substr(timeEnd + 1, valueStart - timeEnd - 1),
                            line.substr(valueStart + 1));
            // The nearest frame is taken: 0.5 s at 48000 Hz becomes frame 24000.
            events.push_back({std::llround(seconds * sampleRate), change, lineNumber});
        } catch (const HostError& error) {
            throw HostError(where + error.what());
        }
    }
    // The sort must be stable, or two changes on one frame could swap and leave the other value in
    // force.
    std::stable_sort(
        events.begin(), events.end(),
        [](const AutomationEvent& a, const AutomationEvent& b) { return a.frame < b.frame; });
    return events;
}
