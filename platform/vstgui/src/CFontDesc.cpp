// Font descriptions; faces are resolved when text is drawn.
#include <vstgui/CFontDesc.h>

#include <cstdio>
#include <cstring>

namespace VSTGUI {

// Describes a font by name, size and style. A null name becomes "sans-serif", and a style other
// than kNormalFace is stored but reported on stderr as drawn regular.
CFontDesc::CFontDesc(const char* name, CCoord size, int32 style)
    : name(name ? name : "sans-serif"), size(size), style(style)
{
    if (style != kNormalFace) {
        std::fprintf(stderr,
                     "vstgui stand-in: font style %d of \"%s\" is not supported; drawn regular\n",
                     style, this->name.c_str());
    }
}

bool CFontDesc::isTypeOf(const char* s) const
{
    return std::strcmp(s, "CFontDesc") == 0 || CBaseObject::isTypeOf(s);
}

} // namespace VSTGUI
