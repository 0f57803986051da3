#pragma once

#include "ResourceFolder.h"

#include <vstgui/CColor.h>

namespace tessavine::test {

// Plain stand-ins for every image the editor window loads, at their sizes, in known colours.
struct EditorImages
{
    static constexpr VSTGUI::CColor kBack{90, 90, 120, 255};
    static constexpr VSTGUI::CColor kMeterOn{0, 200, 0, 255};
    static constexpr VSTGUI::CColor kMeterOff{40, 40, 40, 255};
    static constexpr VSTGUI::CColor kSplash{255, 255, 0, 255};
    static constexpr VSTGUI::CColor kPlain{128, 128, 128, 255};

    // Writes them into folder (which is the toolkit's resource folder while it lives).
    static void write(ResourceFolder& folder);
};

} // namespace tessavine::test
