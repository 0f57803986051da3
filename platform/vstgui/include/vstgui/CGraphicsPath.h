// Stand-in for VSTGUI 4.0's graphics paths, as far as the knobs use them: elliptic arcs.
#pragma once

#include <vstgui/CBaseObject.h>
#include <vstgui/CGeometry.h>

#include <vector>

namespace VSTGUI {

// Made by CDrawContext::createGraphicsPath and drawn by CDrawContext::drawGraphicsPath.
class CGraphicsPath : public CBaseObject
{
public:
    struct Arc
    {
        CRect bounds;
        double startDeg;
        double endDeg;
        bool clockwise;
    };

    // An arc of the ellipse that fills r, from startDeg to endDeg. Degrees: 0 points right
    // and growing angles turn clockwise on the screen (y down). clockwise gives the direction
    // from start to end. Each arc starts a new piece of the path.
    void addArc(const CRect& r, double startDeg, double endDeg, bool clockwise);

    const std::vector<Arc>& getArcs() const { return arcs; }
    bool isTypeOf(const char* s) const override;

private:
    std::vector<Arc> arcs;
};

} // namespace VSTGUI
