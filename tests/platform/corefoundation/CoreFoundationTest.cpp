/*
 * Checks the CoreFoundation calls for strings, file URLs and bundles, including what they refuse.
 * Small helpers turn C++ text into CF objects and URLs back into paths; the URLs then open
 * bundles, and the strings name the resources looked up in them. Every object from a Create or
 * Copy call carries one reference that the test must release, while a refusal gives a null pointer
 * that must not be released.
 */
#include "CoreFoundation/CoreFoundation.h"
#include "TempDirectory.h"

#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

using tessavine::test::TempDirectory;

namespace {

// Passes the length along with the bytes, so an embedded NUL reaches the call instead of ending
// the path early. The caller owns the result, which is null for a refused path.
CFURLRef directoryUrl(const std::string& path)
{
    return CFURLCreateFromFileSystemRepresentation(kCFAllocatorDefault,
                                                   reinterpret_cast<const UInt8*>(path.data()),
                                                   static_cast<CFIndex>(path.size()), true);
}

std::string pathOf(CFURLRef url)
{
    UInt8 buffer[1024];
    // On failure the buffer has no dependable content, so a marker text is returned that makes the
    // comparison fail readably.
    if (!CFURLGetFileSystemRepresentation(url, true, buffer, sizeof buffer))
        return "<does not fit>";
    return reinterpret_cast<const char*>(buffer);
}

CFStringRef string(const char* text)
{
    return CFStringCreateWithCString(kCFAllocatorDefault, text, kCFStringEncodingUTF8);
}

} // namespace

TEST(CoreFoundation, CreateGivesOneReferenceAndRetainReleaseCount)
{
    CFStringRef name = string("PatternXML.xml");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(CFGetRetainCount(name), 1);
    // Retain hands back the same pointer; it adds a reference and makes no copy.
    EXPECT_EQ(CFRetain(name), name);
    EXPECT_EQ(CFGetRetainCount(name), 2);
    CFRelease(name);
    EXPECT_EQ(CFGetRetainCount(name), 1);
    // Drops the last reference, so the name must not be used after this.
    CFRelease(name);
    EXPECT_EQ(CFGetRetainCount(nullptr), 0);
}

TEST(CoreFoundation, StringsRefuseWhatTheyCannotHold)
{
    EXPECT_EQ(string(nullptr), nullptr);
    EXPECT_EQ(CFStringCreateWithCString(nullptr, "abc", 0x0600), nullptr) << "not UTF-8";
    // In order: a byte that never occurs in UTF-8, a slash overlong in two and in three bytes, the
    // surrogate U+D800, U+110000 just past the last code point, a stray continuation byte and a
    // sequence cut short.
    for (const char* bad : {"\xff", "\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80",
                            "ab\x80", "\xe2\x82"}) {
        EXPECT_EQ(string(bad), nullptr) << "bytes: " << bad;
    }
    // The literal is split because a hex escape takes every hex digit that follows: joined up,
    // \x9f and the letter e would be read as one escape, \x9fe.
    CFStringRef good = string("Gr\xc3\xb6\xc3\x9f"
                              "e \xe2\x82\xac \xf0\x9f\x8e\xa4");
    EXPECT_NE(good, nullptr);
    CFRelease(good);
}

TEST(CoreFoundation, UrlsHoldAbsolutePaths)
{
    EXPECT_EQ(directoryUrl(""), nullptr);
    EXPECT_EQ(CFURLCreateFromFileSystemRepresentation(nullptr, nullptr, 4, true), nullptr);
    // The explicit length 3 keeps the NUL and the b; built from the literal alone, the string
    // would stop after a.
    EXPECT_EQ(directoryUrl(std::string("a\0b", 3)), nullptr);

    CFURLRef absolute = directoryUrl("/tmp/some/bundle//");
    EXPECT_EQ(pathOf(absolute), "/tmp/some/bundle");
    CFRelease(absolute);

    // Trailing slashes are dropped, but the root's single slash is the whole path and has to stay.
    CFURLRef root = directoryUrl("/");
    EXPECT_EQ(pathOf(root), "/");
    CFRelease(root);

    // With a null buffer getcwd allocates the result itself, hence the free below. A relative path
    // is completed with this directory.
    char* current = getcwd(nullptr, 0);
    CFURLRef relative = directoryUrl("Plug.bundle");
    EXPECT_EQ(pathOf(relative), std::string(current) + "/Plug.bundle");
    CFRelease(relative);
    free(current);
}

TEST(CoreFoundation, FileSystemRepresentationNeedsRoomForTheNul)
{
    CFURLRef url = directoryUrl("/abcd"); // 5 characters and a NUL
    UInt8 buffer[8];
    // Five bytes would hold the characters but not the terminator, so the call fails rather than
    // return unterminated text.
    EXPECT_FALSE(CFURLGetFileSystemRepresentation(url, true, buffer, 5));
    EXPECT_TRUE(CFURLGetFileSystemRepresentation(url, true, buffer, 6));
    EXPECT_STREQ(reinterpret_cast<const char*>(buffer), "/abcd");
    EXPECT_FALSE(CFURLGetFileSystemRepresentation(url, true, nullptr, 8));
    EXPECT_FALSE(CFURLGetFileSystemRepresentation(nullptr, true, buffer, 8));
    CFRelease(url);
}

TEST(CoreFoundation, BundleIsAnExistingDirectoryWithResourcesInContents)
{
    TempDirectory dir;
    dir.write("Plug.bundle/Contents/Resources/PatternXML.xml", "<micdata/>");
    dir.write("Plug.bundle/Contents/Resources/images/knob.png", "png");
    dir.write("Plug.bundle/Contents/Resources/folder.xml/inside", "");
    const std::string resources = dir.path() + "/Plug.bundle/Contents/Resources/";

    CFURLRef missing = directoryUrl(dir.path() + "/Missing.bundle");
    EXPECT_EQ(CFBundleCreate(nullptr, missing), nullptr);
    CFRelease(missing);
    // The path exists but is a regular file, which is not enough for a bundle.
    CFURLRef file = directoryUrl(resources + "PatternXML.xml");
    EXPECT_EQ(CFBundleCreate(nullptr, file), nullptr);
    CFRelease(file);
    EXPECT_EQ(CFBundleCreate(nullptr, nullptr), nullptr);

    CFURLRef url = directoryUrl(dir.path() + "/Plug.bundle");
    CFBundleRef bundle = CFBundleCreate(nullptr, url);
    CFRelease(url); // the bundle keeps its own path
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(CFGetRetainCount(bundle), 1);

    struct Case
    {
        const char* name;
        const char* type;
        const char* subDir;
        std::string expected; // empty: no URL
    };
    // The extension may be part of the name or given as the type. The lookup does not descend by
    // itself: knob.png is found only when images is named as the subdirectory.
    const Case cases[] = {
        {"PatternXML.xml", nullptr, nullptr, resources + "PatternXML.xml"},
        {"PatternXML", "xml", nullptr, resources + "PatternXML.xml"},
        {"knob", "png", "images", resources + "images/knob.png"},
        {"knob.png", nullptr, nullptr, ""},
        {"Other.xml", nullptr, nullptr, ""},
        {"folder.xml", nullptr, nullptr, ""}, // a directory is not a resource file
    };
    for (const Case& c : cases) {
        CFStringRef name = string(c.name);
        CFStringRef type = c.type ? string(c.type) : nullptr;
        CFStringRef subDir = c.subDir ? string(c.subDir) : nullptr;
        CFURLRef found = CFBundleCopyResourceURL(bundle, name, type, subDir);
        if (c.expected.empty()) {
            EXPECT_EQ(found, nullptr) << c.name;
        } else {
            ASSERT_NE(found, nullptr) << c.name;
            // Each lookup gives the caller a reference of its own, separate from the bundle's.
            EXPECT_EQ(CFGetRetainCount(found), 1);
            EXPECT_EQ(pathOf(found), c.expected);
            CFRelease(found);
        }
        // Type and subdirectory are null in several cases, and releasing null aborts in debug
        // builds.
        for (CFStringRef s : {name, type, subDir})
            if (s)
                CFRelease(s);
    }
    EXPECT_EQ(CFBundleCopyResourceURL(bundle, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(CFBundleCopyResourceURL(nullptr, nullptr, nullptr, nullptr), nullptr);
    CFRelease(bundle);
}

#ifndef NDEBUG
// Built only without NDEBUG, since a release build need not stop on these errors. Each statement
// runs in a child process, so its abort leaves this one untouched; the empty pattern accepts any
// message.
TEST(CoreFoundationDeathTest, NullAndDoubleReleaseAreCaught)
{
    EXPECT_DEATH(CFRelease(nullptr), "");
    EXPECT_DEATH(CFRetain(nullptr), "");
    EXPECT_DEATH(
        {
            CFStringRef s = string("x");
            CFRelease(s);
            CFRelease(s);
        },
        "");
}
#endif
