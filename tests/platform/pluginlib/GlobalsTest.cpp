// The library's bundle reference and zone globals.
#include "pluginlib/PlugInGlobals.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

TEST(Globals, TheBundleReferenceIsKeptWithoutAnotherRetain)
{
    EXPECT_EQ(GetOurBundleRef(), nullptr);
    char folder[] = "/tmp/pluginlib-bundle-XXXXXX";
    // mkdtemp replaces the X's in place, so the name must be a writable array and is copied only
    // afterwards.
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = folder;
    CFURLRef url = CFURLCreateFromFileSystemRepresentation(
        kCFAllocatorDefault, reinterpret_cast<const UInt8*>(path.data()), CFIndex(path.size()),
        true);
    CFBundleRef bundle = CFBundleCreate(kCFAllocatorDefault, url);
    ASSERT_NE(bundle, nullptr);

    SetOurBundleRef(bundle);
    EXPECT_EQ(GetOurBundleRef(), bundle);
    // The one count is CFBundleCreate's own; a retain in SetOurBundleRef would make it 2. The test
    // therefore still owns the bundle and releases it after the global is cleared.
    EXPECT_EQ(CFGetRetainCount(bundle), 1);
    SetOurBundleRef(nullptr);
    EXPECT_EQ(GetOurBundleRef(), nullptr);

    StSetZone zone(gPlugInZone); // no zones here: nothing to see, nothing changes
    EXPECT_EQ(gPlugInZone, nullptr);

    CFRelease(bundle);
    CFRelease(url);
    rmdir(folder);
}

} // namespace
