// Reference counting of the SDK's objects.
#include <vst3/FObject.h>

namespace Steinberg {

uint32 FObject::addRef()
{
    return ++refCount;
}

uint32 FObject::release()
{
    const uint32 left = --refCount;
    if (left == 0) {
        delete this;
    }
    return left;
}

} // namespace Steinberg
