// Stand-in for the VST 3 SDK's reference-counted base object.
#pragma once

#include <vst3/ftypes.h>

namespace Steinberg {

// An object made with new holds one reference; addRef adds one, release drops one and
// deletes the object at zero. Both answer the new count. [UI thread] Not atomic.
class FObject
{
public:
    FObject() = default;
    FObject(const FObject&) = delete;
    FObject& operator=(const FObject&) = delete;
    virtual ~FObject() = default;

    virtual uint32 addRef();
    virtual uint32 release();
    uint32 getRefCount() const { return refCount; }

private:
    uint32 refCount = 1;
};

} // namespace Steinberg
