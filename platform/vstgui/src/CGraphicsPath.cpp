// Graphics paths made of arcs.
#include <vstgui/CGraphicsPath.h>

#include <cstring>

namespace VSTGUI {

// Collects arcs with their bounds, angles in degrees and direction; CDrawContext turns them into a
// cairo path when drawing.
void CGraphicsPath::addArc(const CRect& r, double startDeg, double endDeg, bool clockwise)
{
    arcs.push_back({r, startDeg, endDeg, clockwise});
}

bool CGraphicsPath::isTypeOf(const char* s) const
{
    return std::strcmp(s, "CGraphicsPath") == 0 || CBaseObject::isTypeOf(s);
}

} // namespace VSTGUI
