/*
 * Fills a resource folder with single-colour images and with strips that stack a control's
 * sub-images downwards. Where the sub-images differ in colour, one pixel read from the window
 * tells which of them was drawn.
 */
#include "EditorImages.h"

#include <vector>

namespace tessavine::test {

void EditorImages::write(ResourceFolder& folder)
{
    const auto solid = [&folder](const char* name, int width, int height, VSTGUI::CColor c) {
        folder.writePng(name, width, height, [c](int, int) { return c; });
    };
    solid("back.png", 780, 380, kBack);
    solid("meterOn.png", 21, 171, kMeterOn);
    solid("meterOff.png", 21, 171, kMeterOff);
    // Sub-image 0 is dark and 1 is lit, in a file of 52 x 34 pixels.
    folder.writeStrip("onOffButton.png", 52, 17, {kMeterOff, kMeterOn});
    for (const char* name :
         {"creditsStereo.png", "helpStereo.png", "creditsMono.png", "helpMono.png"}) {
        solid(name, 780, 380, kSplash);
    }
    folder.writeStrip("PreButton.png", 52, 18, {kPlain, kMeterOn});
    folder.writeStrip("PostButton.png", 52, 18, {kPlain, kMeterOn});
    folder.writeStrip("peakLED.png", 21, 13, {kPlain, kMeterOn});
    // 31 equal sub-images make a strip 744 pixels high.
    folder.writeStrip("poti.png", 24, 24, std::vector<VSTGUI::CColor>(31, kPlain));
    solid("gain.png", 32, 11, kPlain);
    for (const char* name : {"omniText.png", "eightText.png"}) {
        // Both sub-images are alike, so pixels do not tell these states apart.
        folder.writeStrip(name, 56, 18, {kPlain, kPlain});
    }
    for (const char* name : {"omniSelector.png", "eightSelector.png"}) {
        solid(name, 56, 205, kPlain);
    }
}

} // namespace tessavine::test
