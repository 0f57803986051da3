// The strip mix-in's one computation.
#include <vstgui/CBitmap.h>
#include <vstgui/CView.h>
#include <vstgui/IMultiBitmapControl.h>

namespace VSTGUI {

void IMultiBitmapControl::autoComputeHeightOfOneImage()
{
    // A cast across to the view side of the same object; null if it has none.
    const auto* view = dynamic_cast<const CView*>(this);
    // A strip 640 high with 64 images gives 10.
    if (view && view->getBackground() && subPixmaps > 0) {
        setHeightOfOneImage(view->getBackground()->getHeight() / subPixmaps);
    }
}

} // namespace VSTGUI
