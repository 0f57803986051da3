// The drop-down selector of a microphone model: closed, one strip showing the selected entry;
// opened by a left press on the strip, it shows a list image over the whole control and
// selects the entry row under the pointer at the release.
#pragma once

#include <vstgui/vstgui.h>

namespace VSTGUI {

// [UI thread] The value is the selected entry's index. Geometry, with top the control's top
// and h the height of one strip sub-image: list row r spans top + listTop + r * h to
// top + listTop + (r + 1) * h; row 0 lies over the strip and selects nothing, row r (1 to n)
// stands for entry r - 1. The strip shows at top + stripTop.
class ExpandableButton : public CControl, public IMultiBitmapControl
{
public:
    // background: the strip, subPixmaps sub-images stacked vertically, one per entry;
    // h = its height / subPixmaps. selectorBitmap: the list image, held while the control
    // lives. The listener hears begin, change and end of edit at a selection, and nothing
    // else. Both images are expected; a null one is drawn as nothing (h 0 without a strip).
    ExpandableButton(const CRect& size, CControlListener* listener, int32 tag, int32 subPixmaps,
                     CBitmap* background, CBitmap* selectorBitmap, int32 listTop, int32 stripTop);
    // Copies the control and every field, h and n included; holds the list image once more.
    ExpandableButton(const ExpandableButton& other);
    ExpandableButton& operator=(const ExpandableButton&) = delete;
    ~ExpandableButton() override;

    bool isTypeOf(const char* s) const override;
    CView* newCopy() const override { return new ExpandableButton(*this); }
    void draw(CDrawContext* context) override;
    // A left press within the control's first h pixels opens the list: 1. Otherwise 2.
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    // Selects the entry of the row under the pointer, if any, and closes the list: 1.
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    // Follows the row under the pointer (-1 left or right of the control): 1.
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    // Shrinks the control to one strip (its width, h high); false without a strip image.
    bool sizeToFit() override;
    // n := count, h unchanged; repaints.
    void setNumSubPixmaps(int32 count) override;

    bool isExpanded() const { return expanded; }
    int32 getHoverRow() const { return hoverRow; }

private:
    CBitmap* selectorBitmap;
    int32 listTop;
    int32 stripTop;
    bool expanded = false;
    int32 hoverRow = 0;
};

} // namespace VSTGUI
