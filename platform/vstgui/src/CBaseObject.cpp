// Reference counting of the toolkit's objects.
#include <vstgui/CBaseObject.h>

#include <cstring>

namespace VSTGUI {

void CBaseObject::forget()
{
    if (--nbReference == 0) {
        delete this;
    }
}

bool CBaseObject::isTypeOf(const char* s) const
{
    return std::strcmp(s, "CBaseObject") == 0;
}

void CBaseObject::changed(const char*) {}

} // namespace VSTGUI
