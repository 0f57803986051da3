// Stand-in for VSTGUI 4.0's font descriptions. The name is resolved through fontconfig when
// text is drawn, so a face that is not installed ("Verdana") falls back to the closest
// installed one (DejaVu Sans here). Sizes are in pixels; style bits other than 0 are not
// supported and are reported.
#pragma once

#include <vstgui/CBaseObject.h>
#include <vstgui/VSTGUITypes.h>

#include <string>

namespace VSTGUI {

enum CTxtFace : int32 {
    kNormalFace = 0,
};

class CFontDesc : public CBaseObject
{
public:
    CFontDesc(const char* name = "sans-serif", CCoord size = 12, int32 style = kNormalFace);

    const char* getName() const { return name.c_str(); }
    CCoord getSize() const { return size; }
    int32 getStyle() const { return style; }

    bool isTypeOf(const char* s) const override;

private:
    std::string name;
    CCoord size;
    int32 style;
};

} // namespace VSTGUI
