/*
 * Turns a control's callbacks into text entries that tests can compare in order, and builds strips
 * whose reds tell sub-images apart.
 */
#include "KnobProbes.h"

#include <algorithm>
#include <cstdio>

namespace tessavine::test {

void ListenerLog::valueChanged(VSTGUI::CControl* control)
{
    char text[32];
    std::snprintf(text, sizeof text, "change %.4f", control->getValue());
    events.push_back(text);
}

std::vector<VSTGUI::CColor> gradedStripColours(int count)
{
    std::vector<VSTGUI::CColor> colours;
    for (int k = 0; k < count; ++k) {
        // Reds stay distinct up to 32 colours: 8 * 31 is 248, while 8 * 32 wraps to 0.
        colours.emplace_back(static_cast<uint8_t>(8 * k), 0, 0, 255);
    }
    return colours;
}

int ListenerLog::changes() const
{
    return static_cast<int>(std::count_if(events.begin(), events.end(), [](const std::string& e) {
        return e.rfind("change", 0) == 0;
    }));
}

} // namespace tessavine::test
