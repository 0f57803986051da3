#include "host/PlugInEntry.h"

#include "pluginlib/CDAEError.h"
#include "pluginlib/CProcessGroup.h"
#include "pluginlib/PlugInGlobals.h"
#include "pluginlib/Status.h"

namespace {

// The host reads statuses as signed 16-bit numbers: the low 16 bits, sign-extended. A code
// whose low bits are all zero would read as success, so it answers -7401 instead.
int32_t loadFailure(int32_t code)
{
    const int32_t low = code & 0xFFFF;
    const int32_t status = low >= 0x8000 ? low - 0x10000 : low;
    return status != kPlugInNoError ? status : kPlugInUnexpectedException;
}

} // namespace

int32_t NewMachOPlugIn(CFBundleRef bundle)
{
    if (bundle != nullptr) {
        CFRetain(bundle);
    }
    SetOurBundleRef(bundle);
    gPlugInZone = nullptr;
    try {
        gProcessGroup = CProcessGroup::CreateProcessGroup();
        if (gProcessGroup == nullptr) {
            return kPlugInNoProcessGroup;
        }
        gProcessGroup->Initialize();
        return kPlugInNoError;
    } catch (const CDAEError& error) {
        return loadFailure(error.code());
    } catch (...) {
        return kPlugInUnexpectedException;
    }
}

void CloseMachOPlugIn()
{
    try {
        // Forgotten before the release, so that a second close cannot release it again.
        if (CFBundleRef bundle = GetOurBundleRef()) {
            SetOurBundleRef(nullptr);
            CFRelease(bundle);
        }
        StSetZone zone(gPlugInZone);
        if (gProcessGroup != nullptr) {
            delete gProcessGroup;
            gProcessGroup = nullptr;
        }
    } catch (...) {
        // Nothing may reach the host from here.
    }
}
