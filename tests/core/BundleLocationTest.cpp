/*
 * Checks that bundleOfExecutable turns the path of an executable into the bundle directory three
 * levels up, and what it prints and returns when it cannot. A temporary bundle holding a marker
 * resource is built, and the test moves into its parent directory so that relative paths can be
 * tried. A bundle that is found is identified by asking it for the marker and cutting the known
 * ending off the marker's path.
 */
#include "core/BundleLocation.h"

#include "StdoutCapture.h"
#include "TempDirectory.h"

#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

using tessavine::test::StdoutCapture;
using tessavine::test::TempDirectory;

namespace {

std::string pathOf(CFBundleRef bundle)
{
    // Objects from Create and Copy functions belong to the caller, so name and url are both
    // released here.
    CFStringRef name = CFStringCreateWithCString(nullptr, "marker", kCFStringEncodingUTF8);
    CFURLRef url = CFBundleCopyResourceURL(bundle, name, nullptr, nullptr);
    CFRelease(name);
    if (url == nullptr)
        return "<no marker>";
    UInt8 buffer[1024];
    // The true resolves the URL against its base, so the result can be compared with an absolute
    // path.
    CFURLGetFileSystemRepresentation(url, true, buffer, sizeof buffer);
    CFRelease(url);
    const std::string marker = reinterpret_cast<const char*>(buffer);
    // Drops the 26 characters of the ending: "/tmp/x/Plug.bundle/Contents/Resources/marker" leaves
    // "/tmp/x/Plug.bundle".
    return marker.substr(0, marker.size() - std::string("/Contents/Resources/marker").size());
}

// Restores the current directory when it goes.
struct WorkingDirectory
{
    // With a null buffer getcwd allocates the string itself, which is why the destructor frees it.
    explicit WorkingDirectory(const std::string& path) : saved(getcwd(nullptr, 0))
    {
        EXPECT_EQ(chdir(path.c_str()), 0);
    }
    ~WorkingDirectory()
    {
        EXPECT_EQ(chdir(saved), 0);
        free(saved);
    }
    char* saved;
};

} // namespace

TEST(BundleLocation, ThreeCutsLeaveTheBundleDirectory)
{
    TempDirectory dir;
    dir.write("Plug.bundle/Contents/Resources/marker", "");
    dir.write("Plug.bundle/Contents/Linux-x86_64/Plug", "");
    const std::string bundle = dir.path() + "/Plug.bundle";
    // Declared after dir and so destroyed before it: the old current directory is back by the time
    // dir goes.
    WorkingDirectory inside(dir.path());

    struct Case
    {
        std::string executable;
        std::string expectedBundle; // empty: no bundle
        std::string message;
    };
    const std::string noLocation = "Could not determine bundle location.\n";
    const Case cases[] = {
        {bundle + "/Contents/Linux-x86_64/Plug", bundle, ""},
        {"Plug.bundle/Contents/Linux-x86_64/Plug", bundle, ""}, // relative to the current dir
        {"/nonexistent/Plug.bundle/Contents/Linux-x86_64/Plug", "", ""}, // no such directory
        {"Contents/Linux-x86_64/Plug", "", noLocation},                  // two '/': no third cut
        {"Plug", "", noLocation},
        {"", "", noLocation},
        {"/Contents/Linux-x86_64/Plug", "", ""}, // nothing left after the cuts: no URL
    };
    for (const Case& c : cases) {
        // A new capture per case, so that the message compared is this call's alone.
        StdoutCapture capture;
        CFBundleRef found = bundleOfExecutable(c.executable.c_str());
        EXPECT_EQ(capture.take(), c.message) << c.executable;
        if (c.expectedBundle.empty()) {
            EXPECT_EQ(found, nullptr) << c.executable;
        } else {
            // An assertion, as the lines below use the pointer. The count of 1 shows that the
            // caller owns the reference, released at the end.
            ASSERT_NE(found, nullptr) << c.executable;
            EXPECT_EQ(CFGetRetainCount(found), 1);
            EXPECT_EQ(pathOf(found), c.expectedBundle);
            CFRelease(found);
        }
    }
}
