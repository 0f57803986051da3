// Stand-in for VSTGUI 4.0's level meter: an "on" image and an "off" image split at the
// level, in whole segments. Only the vertical style (2) is drawn; any other is reported and
// drawn vertically.
#pragma once

#include <vstgui/CControl.h>

namespace VSTGUI {

// [UI thread] The value lies in the control's range (0..1). Each drawing shows
// s := max(value, s - decrease step), so a rise shows at once and a fall is limited to one
// step per drawing. Lit segments floor(s * count) grow from the bottom; both images are drawn
// from the offset of their part inside the meter, so they line up with its rectangle.
class CVuMeter : public CControl
{
public:
    enum Style : int32 {
        kHorizontal = 1,
        kVertical = 2,
    };

    // Holds both bitmaps.
    CVuMeter(const CRect& size, CBitmap* onBitmap, CBitmap* offBitmap, int32 nbLed,
             int32 style = kVertical);
    CVuMeter(const CVuMeter&) = delete;
    CVuMeter& operator=(const CVuMeter&) = delete;
    ~CVuMeter() override;

    bool isTypeOf(const char* s) const override;
    void draw(CDrawContext* context) override;

    void setDecreaseStepValue(float step) { decreaseStep = step; }
    float getDecreaseStepValue() const { return decreaseStep; }
    // The level shown at the last drawing.
    float getShownValue() const { return shown; }

private:
    CBitmap* onBitmap;
    CBitmap* offBitmap;
    int32 nbLed;
    float decreaseStep = 0.1f;
    float shown = 0;
};

} // namespace VSTGUI
