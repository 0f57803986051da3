// The clip LED rows.
#include "editor/Peak2Frame.h"

namespace Steinberg {
namespace Vst {

using namespace VSTGUI;

namespace {

// Dark is the LED's minimum, lit its maximum. The value is only ever raised here: after a peak of
// 1.2, one of 0.3 leaves the LED lit until valueChanged.
void light(CPeakLED* led, float peak)
{
    // Not a number never lights.
    if (peak >= 1.0f) {
        led->setValue(led->getMax());
    }
}

} // namespace

Peak2Frame::Peak2Frame(CRect size, float spacing)
    : CViewContainer(size, nullptr, nullptr), ledCount(4)
{
    setTransparency(true);
    auto* bitmap = new CBitmap(CResourceDescription("peakLED.png"));
    const CCoord w = bitmap->getWidth();
    const CCoord h = bitmap->getHeight() * 0.5;
    const CCoord W = size.right - size.left;
    // Two pairs mirrored about the row's middle, counted from the panel's own left edge: W 120, w
    // 20 and spacing 25 give 0, 25, 75 and 100.
    const CCoord lefts[4] = {0, spacing, W - spacing - w, W - w};
    for (int i = 0; i < 4; ++i) {
        leds[i] = new CPeakLED(CRect(lefts[i], 0, lefts[i] + w, h), this, 0, bitmap);
        leds[i]->setValue(leds[i]->getMin());
        addView(leds[i]);
    }
    bitmap->forget();
}

// leds[2] and leds[3] stay null here, which is how valueChanged tells the two rows apart.
Peak2Frame::Peak2Frame(CRect size) : CViewContainer(size, nullptr, nullptr), ledCount(2)
{
    setTransparency(true);
    auto* bitmap = new CBitmap(CResourceDescription("peakLED.png"));
    const CCoord w = bitmap->getWidth();
    const CCoord h = bitmap->getHeight() * 0.5;
    const CCoord W = size.right - size.left;
    leds[0] = new CPeakLED(CRect(0, 0, w, h), this, 0, bitmap);
    leds[0]->setValue(leds[0]->getMin());
    addView(leds[0]);
    leds[1] = new CPeakLED(CRect(W - w, 0, W, h), this, 0, bitmap);
    leds[1]->setValue(leds[1]->getMin());
    addView(leds[1]);
    bitmap->forget();
}

// The container releases the LEDs.
Peak2Frame::~Peak2Frame()
{
    // addView handed the LEDs to the container, so releasing them here as well would free them
    // twice.
    for (CPeakLED*& led : leds) {
        led = nullptr;
    }
}

void Peak2Frame::setValue(float* peaks)
{
    if (ledCount == 4) {
        light(leds[0], peaks[0]);
        // The block goes by microphone, the row by capsule, hence the swapped middle indices:
        // peaks of 0.2, 1.3, 1.0 and 0.9 light leds[2] and leds[1].
        light(leds[1], peaks[2]);
        light(leds[2], peaks[1]);
        light(leds[3], peaks[3]);
    } else {
        light(leds[0], peaks[0]);
        light(leds[1], peaks[1]);
    }
}

void Peak2Frame::valueChanged(CControl*)
{
    leds[0]->setValue(leds[0]->getMin());
    leds[1]->setValue(leds[1]->getMin());
    if (leds[2] && leds[3]) {
        leds[2]->setValue(leds[2]->getMin());
        leds[3]->setValue(leds[3]->getMin());
    }
}

} // namespace Vst
} // namespace Steinberg
