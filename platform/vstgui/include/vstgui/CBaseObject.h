// Stand-in for VSTGUI 4.0's reference-counted base object.
#pragma once

#include <vstgui/VSTGUITypes.h>

namespace VSTGUI {

// An object made with new holds one reference; remember adds one, forget drops one and
// deletes the object at zero. A copy starts with its own single reference.
// [UI thread] Counts are not atomic.
class CBaseObject
{
public:
    CBaseObject() = default;
    CBaseObject(const CBaseObject&) {}
    CBaseObject& operator=(const CBaseObject&) { return *this; }
    virtual ~CBaseObject() = default;

    virtual void remember() { ++nbReference; }
    virtual void forget();
    int32 getNbReference() const { return nbReference; }

    // True for this class's name and for the names of its bases ("CBaseObject" here).
    virtual bool isTypeOf(const char* s) const;

    // A dependency message (value changed, begin or end of an edit). Nothing listens to
    // them in this toolkit: the hook does nothing unless a subclass overrides it.
    virtual void changed(const char* message);

private:
    int32 nbReference = 1;
};

} // namespace VSTGUI
