// The editor finds its images beside the bundle's "back.png".
#include "AllocationCounter.h"
#include "TempDirectory.h"

#include "editor/BundleImages.h"

#include <gtest/gtest.h>

#include <string>

using tessavine::test::failEachAllocationInTurn;
using tessavine::test::TempDirectory;

namespace {

CFBundleRef bundleAt(const std::string& path)
{
    CFURLRef url = CFURLCreateFromFileSystemRepresentation(
        nullptr, reinterpret_cast<const UInt8*>(path.data()), CFIndex(path.size()), true);
    CFBundleRef bundle = CFBundleCreate(nullptr, url);
    CFRelease(url);
    return bundle;
}

} // namespace

TEST(BundleImages, TheFolderIsTheOneOfBackPngOrEmpty)
{
    TempDirectory with;
    with.write("Contents/Resources/back.png", "");
    TempDirectory without;
    without.write("Contents/Resources/other.png", "");
    CFBundleRef withImage = bundleAt(with.path());
    CFBundleRef withoutImage = bundleAt(without.path());
    EXPECT_EQ(bundleImageFolder(withImage), with.path() + "/Contents/Resources");
    EXPECT_EQ(bundleImageFolder(withoutImage), "");
    CFRelease(withImage);
    CFRelease(withoutImage);
}

// Failing each allocation of the look-up in turn: the failure passes on, and every string and
// URL it made is given back (the sanitizer build's leak check sees those).
TEST(BundleImages, AFailedAllocationGivesBackEveryReference)
{
    TempDirectory dir;
    dir.write("Contents/Resources/back.png", "");
    CFBundleRef bundle = bundleAt(dir.path());
    const int64_t failures = failEachAllocationInTurn(
        [&] { EXPECT_EQ(bundleImageFolder(bundle), dir.path() + "/Contents/Resources"); },
        [&](int64_t n) { EXPECT_EQ(CFGetRetainCount(bundle), 1) << "allocation " << n; });
    EXPECT_GE(failures, 2) << "the name and the URL, at least";
    CFRelease(bundle);
}
