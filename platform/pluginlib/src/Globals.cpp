// Stand-in for the Digidesign Plug-In Library's (not available here) bundle reference and
// memory-zone globals.
#include "pluginlib/PlugInGlobals.h"

void* gPlugInZone = nullptr;

namespace {
CFBundleRef ourBundle = nullptr;
}

void SetOurBundleRef(CFBundleRef bundle)
{
    ourBundle = bundle;
}

CFBundleRef GetOurBundleRef()
{
    return ourBundle;
}
