// A drawing context on a Core Graphics stand-in context.
#include <vstgui/CGDrawContext.h>

#include <carbon/CGCairo.h>

namespace VSTGUI {

CGDrawContext::CGDrawContext(CGContextRef cg, const CRect& rect)
    : CDrawContext(carbon::cairoContext(cg)), cg(CGContextRetain(cg))
{
    CGContextSaveGState(cg);
    CGContextSaveGState(cg);
    clipRect(rect);
}

CGDrawContext::~CGDrawContext()
{
    // The toolkit's own states sit above the two saved here and go first.
    unwindStates();
    CGContextRestoreGState(cg);
    CGContextRestoreGState(cg);
    CGContextRelease(cg);
}

} // namespace VSTGUI
