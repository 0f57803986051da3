// Stand-in for the VST 3 SDK's plug-in view interface and its rectangle.
#pragma once

#include <vst3/ftypes.h>

namespace Steinberg {

// Four signed 32-bit edges.
struct ViewRect
{
    int32 left = 0;
    int32 top = 0;
    int32 right = 0;
    int32 bottom = 0;

    constexpr ViewRect() = default;
    constexpr ViewRect(int32 left, int32 top, int32 right, int32 bottom)
        : left(left), top(top), right(right), bottom(bottom)
    {}
    constexpr int32 getWidth() const { return right - left; }
    constexpr int32 getHeight() const { return bottom - top; }
};

// The host's frame around a view. Only a pointer type here: no host frame exists.
class IPlugFrame;

// [UI thread] What a host asks of a plug-in's view.
class IPlugView
{
public:
    virtual ~IPlugView() = default;
    virtual tresult isPlatformTypeSupported(FIDString type) = 0;
    // The view opens in parent, a window of the given platform type.
    virtual tresult attached(void* parent, FIDString type) = 0;
    virtual tresult removed() = 0;
    virtual tresult getSize(ViewRect* size) = 0;
    virtual tresult setFrame(IPlugFrame* frame) = 0;
    virtual tresult canResize() = 0;
};

} // namespace Steinberg
