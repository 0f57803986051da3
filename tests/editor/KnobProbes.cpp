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

int ListenerLog::changes() const
{
    return static_cast<int>(std::count_if(events.begin(), events.end(), [](const std::string& e) {
        return e.rfind("change", 0) == 0;
    }));
}

} // namespace tessavine::test
