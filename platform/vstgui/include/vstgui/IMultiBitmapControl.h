// Stand-in for VSTGUI 4.0's mix-in of controls drawn from a strip of sub-images.
#pragma once

#include <vstgui/VSTGUITypes.h>

namespace VSTGUI {

// [UI thread] Both fields start at 0; the setters only store.
class IMultiBitmapControl
{
public:
    virtual ~IMultiBitmapControl() = default;
    virtual void setHeightOfOneImage(const CCoord& height) { heightOfOneImage = height; }
    virtual CCoord getHeightOfOneImage() const { return heightOfOneImage; }
    virtual void setNumSubPixmaps(int32 count) { subPixmaps = count; }
    virtual int32 getNumSubPixmaps() const { return subPixmaps; }
    // For a view with a background and a count above 0: the height becomes the
    // background's height divided by the count. Otherwise nothing changes.
    void autoComputeHeightOfOneImage();

protected:
    CCoord heightOfOneImage = 0;
    int32 subPixmaps = 0;
};

} // namespace VSTGUI
