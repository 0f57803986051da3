// Stand-in for VSTGUI 4.0's Core Graphics drawing context: a CDrawContext on a context of our
// Core Graphics stand-in. It draws in the transform the context has when it is made (the
// caller has already turned y downwards) and does no flip of its own.
#pragma once

#include <vstgui/CDrawContext.h>

#include <carbon/CoreGraphics.h>

namespace VSTGUI {

class CGDrawContext : public CDrawContext
{
public:
    // Keeps cg, saves two graphics states on it and clips to rect. Its end (the last forget)
    // restores those two states and lets go of cg.
    CGDrawContext(CGContextRef cg, const CRect& rect);
    ~CGDrawContext() override;

private:
    CGContextRef cg;
};

} // namespace VSTGUI
