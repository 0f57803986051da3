// Stand-in for VSTGUI 4.0's bitmaps: PNG images loaded by resource name from the plug-in
// bundle's resource folder, drawn unscaled with nearest-neighbour sampling.
#pragma once

#include <vstgui/CBaseObject.h>
#include <vstgui/CGeometry.h>

#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace VSTGUI {

class CDrawContext;

// The folder that resource names are looked up in: the bundle's Contents/Resources, set once
// by the code that finds the bundle. Empty until set; names are then looked up as given.
// [UI thread]
void setResourceFolder(const std::string& folder);
const std::string& getResourceFolder();

// Names one resource file, such as "poti.png". Names are case-sensitive.
class CResourceDescription
{
public:
    CResourceDescription(const char* name) : name(name ? name : "") {}
    const char* getName() const { return name.c_str(); }

private:
    std::string name;
};

class CBitmap : public CBaseObject
{
public:
    // Loads the PNG now. A file that cannot be loaded is reported on stderr and gives a
    // bitmap of width and height 0 that draws nothing.
    explicit CBitmap(const CResourceDescription& desc);
    ~CBitmap() override;
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    CCoord getWidth() const;
    CCoord getHeight() const;
    bool isLoaded() const { return image != nullptr; }
    const CResourceDescription& getResourceDescription() const { return desc; }

    // Copies, unscaled, the part of the image that starts at offset (image pixels) into
    // dest (context coordinates), blended source-over with the image's own alpha times alpha.
    // Only dest is touched; where it reaches beyond the image nothing is drawn.
    void draw(CDrawContext* context, const CRect& dest, const CPoint& offset = CPoint(0, 0),
              float alpha = 1.0f);

    bool isTypeOf(const char* s) const override;

private:
    CResourceDescription desc;
    cairo_surface_t* image = nullptr;
};

} // namespace VSTGUI
