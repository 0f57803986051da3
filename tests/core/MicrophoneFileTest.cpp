/*
 * Feeds XML fixtures to readMicrophoneFile and temporary bundles to readMicrophoneResource, then
 * compares the microphones, filter curves and printed text with what is expected. Most tests go
 * through read(), which also fails when a fixture prints something unexpected. The names() helpers
 * reduce the results to plain string lists, so a whole file can be compared in one expectation.
 * The bundle test builds its own directories because the length of the path is what it varies.
 */
#include "core/MicrophoneFile.h"

#include "StdoutCapture.h"
#include "TempDirectory.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using tessavine::test::StdoutCapture;
using tessavine::test::TempDirectory;

namespace {

// Without TESSAVINE_SOURCE_DIR the path is relative to the working directory, so the tests must
// then be started from the source root.
std::string fixture(const std::string& name)
{
    const char* source = std::getenv("TESSAVINE_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tests/core/micdata/" + name;
}

// Reads a fixture and checks that reading it printed exactly `message`.
MicrophoneData read(const std::string& name, const std::string& message = "")
{
    // The capture has to exist before the read, or the message would go past it. The check below
    // is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
    // value.
    StdoutCapture capture;
    MicrophoneData data = readMicrophoneFile(fixture(name).c_str());
    EXPECT_EQ(capture.take(), message) << name;
    return data;
}

// Keeps the order of the list, so the expectations also check the order of the microphones. An
// unnamed microphone shows up as an empty string.
std::vector<std::string> names(const std::vector<std::unique_ptr<Microphone>>& microphones)
{
    std::vector<std::string> result;
    for (const auto& microphone : microphones)
        result.push_back(microphone->getName());
    return result;
}

// A std::map iterates in key order, so expected filter names must be listed sorted, whatever their
// order in the file.
std::vector<std::string> names(const std::map<std::string, std::vector<double>>& filters)
{
    std::vector<std::string> result;
    for (const auto& filter : filters)
        result.push_back(filter.first);
    return result;
}

using Names = std::vector<std::string>;

} // namespace

TEST(MicrophoneFile, WalkTakesGroupsAndEndsEarlyAsTheFileSays)
{
    struct Case
    {
        const char* file;
        Names omni;
        Names eight;
        Names filters;
    };
    // An early end keeps what was already taken: filter-early-end.xml still yields the microphone
    // "Before" and the filter "good". Since read() gets no message here, each of these files must
    // also load silently.
    const Case cases[] = {
        {"empty-root.xml", {}, {}, {}},
        {"group-prefixes.xml", {"O1"}, {"E1"}, {"F1"}},
        {"repeated-groups.xml", {"A", "B", "C"}, {"X"}, {"Y", "Z"}},
        {"filter-early-end.xml", {"Before"}, {}, {"good"}},
        {"measurement-early-end.xml", {}, {"Kept"}, {}},
        {"group-early-end.xml", {"Kept"}, {}, {}},
    };
    for (const Case& c : cases) {
        MicrophoneData data = read(c.file);
        EXPECT_EQ(names(data.omni), c.omni) << c.file;
        EXPECT_EQ(names(data.eight), c.eight) << c.file;
        EXPECT_EQ(names(data.filters), c.filters) << c.file;
    }
}

// A mend: read literally, the walk ends at every element of micdata without child elements,
// so an empty <notes/> would silently drop every group after it from an otherwise valid file.
// Only a recognised group without child elements ends the walk.
TEST(MicrophoneFile, MendedWalkSkipsAnEmptyUnrecognisedElementInsteadOfEnding)
{
    MicrophoneData data = read("empty-unknown-element.xml");
    EXPECT_EQ(names(data.omni), Names{"O1"});
    EXPECT_EQ(names(data.eight), Names{"E1"});
    EXPECT_EQ(names(data.filters), Names{"F1"});
}

TEST(MicrophoneFile, MeasurementsFollowTheNameAndAreTakenByPrefix)
{
    MicrophoneData data = read("measurements.xml");
    // A wrong count has to stop the test here, because the code below indexes entries 0 to 3.
    ASSERT_EQ(data.omni.size(), 4u);
    const Microphone& mic = *data.omni[0];
    EXPECT_STREQ(mic.getName(), "Late name");

    // The free-field element before "name" is not read; 'freefield_measured' is.
    ASSERT_EQ(mic.freeField->size(), 5u);
    // These values are compared exactly. All of them are representable in binary, so no tolerance
    // is needed.
    const double expectedValues[] = {-1.5, 20.0, 3.0, 4.0, 0.0};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ((*mic.freeField)[i].value, expectedValues[i]) << "point " << i;
    EXPECT_EQ((*mic.freeField)[0].frequency, 20.0);
    EXPECT_EQ((*mic.freeField)[1].frequency, 1000.5);
    // NaN compares unequal to everything, itself included, so a missing or unparsable frequency
    // can only be checked with isnan.
    EXPECT_TRUE(std::isnan((*mic.freeField)[2].frequency)) << "no frequency attribute";
    EXPECT_TRUE(std::isnan((*mic.freeField)[3].frequency)) << "not a number";
    EXPECT_EQ((*mic.freeField)[4].frequency, 100.0);

    ASSERT_EQ(mic.diffuseField->size(), 1u);
    EXPECT_EQ((*mic.diffuseField)[0].value, -0.5);

    // polar100Hz twice: appended; "polar1000Hz" is not "polar100Hz"; a suffix still matches.
    EXPECT_EQ(*mic.polar100Hz, (std::vector<double>{1.0, 0.5, -0.75, 1.0, 0.0}));
    EXPECT_EQ(*mic.polar1000Hz, (std::vector<double>{0.25}));
    EXPECT_EQ(*mic.polar10000Hz, (std::vector<double>{0.125}));

    // Without a name element, or with an empty one: named "", lists empty.
    for (std::size_t i : {1, 2}) {
        EXPECT_STREQ(data.omni[i]->getName(), "");
        EXPECT_TRUE(data.omni[i]->freeField->empty());
        EXPECT_TRUE(data.omni[i]->polar100Hz->empty());
    }
    // The two escapes are the UTF-8 bytes of a single letter, which shows that the name passes
    // through without conversion.
    EXPECT_STREQ(data.omni[3]->getName(), "Unicode Mikrofon \xc3\xa4");
}

TEST(MicrophoneFile, FiltersKeepTheFirstCurveOfAName)
{
    MicrophoneData data = read("filters.xml");
    // The extra parentheses keep the preprocessor from splitting the braced list at its comma into
    // separate macro arguments.
    EXPECT_EQ(names(data.filters), (Names{"KRT 4C", "KRT 8"}));
    // operator[] adds an empty curve for an absent name, so a missing filter fails the comparison
    // instead of crashing. It is also why data cannot be const, and why the names are checked
    // first.
    EXPECT_EQ(data.filters["KRT 8"], (std::vector<double>{8.0, 4.0, 0.0}));
    EXPECT_EQ(data.filters["KRT 4C"], (std::vector<double>{3.0, 1.5}));
}

TEST(MicrophoneFile, UnreadableFilesGiveNothingAndSaySo)
{
    const std::string missing = fixture("does-not-exist.xml");
    struct Case
    {
        std::string file;
        std::string message;
    };
    // The whole line is compared, including the path as it was passed in. In the malformed case
    // the first full stop belongs to the quoted error and the second ends the message.
    const Case cases[] = {
        {"no-micdata.xml",
         "Could not load file '" + fixture("no-micdata.xml") + "'. Error='no micdata element'.\n"},
        {"malformed.xml", "Could not load file '" + fixture("malformed.xml") +
                              "'. Error='Error reading end tag.'.\n"},
        {"does-not-exist.xml",
         "Could not load file '" + missing + "'. Error='Failed to open file'.\n"},
    };
    for (const Case& c : cases) {
        MicrophoneData data = read(c.file, c.message);
        EXPECT_TRUE(data.omni.empty() && data.eight.empty() && data.filters.empty()) << c.file;
    }
}

TEST(MicrophoneFile, ResourceComesFromTheBundleWithinThePathBuffer)
{
    TempDirectory dir;
    const std::string document = "<micdata><omni><m><name>Only</name></m></omni></micdata>";
    // Returns a bundle that the caller must release. The URL is released here, as the bundle does
    // not depend on this reference.
    auto bundleAt = [](const std::string& path) {
        CFURLRef url = CFURLCreateFromFileSystemRepresentation(
            nullptr, reinterpret_cast<const UInt8*>(path.data()), static_cast<CFIndex>(path.size()),
            true);
        CFBundleRef bundle = CFBundleCreate(nullptr, url);
        CFRelease(url);
        return bundle;
    };

    // A bundle whose resource path needs 511 bytes and its NUL fits; one more byte does not.
    const std::string tail = "/Contents/Resources/PatternXML.xml";
    for (std::size_t length : {511u, 512u}) {
        std::string bundlePath = dir.path() + "/";
        // Works out how many filler bytes bring the full resource path to exactly length. The
        // subtraction is unsigned, so the temporary directory's path must leave room for the tail.
        const std::size_t padding = length - bundlePath.size() - tail.size();
        for (std::size_t left = padding; left > 0;) {
            // One path component may hold at most 255 bytes on macOS, so the filler is cut into
            // directories of up to 200. A padding of 416 becomes 200, a slash, 200, a slash and
            // 14; the slashes count toward the total.
            const std::size_t part = std::min<std::size_t>(left, 200);
            bundlePath += std::string(part, 'b');
            left -= part;
            if (left > 0) {
                bundlePath += "/";
                --left;
            }
        }
        ASSERT_EQ(bundlePath.size() + tail.size(), length);
        // Drops the temporary directory and its slash, since write() is given a path relative to
        // that directory.
        dir.write(bundlePath.substr(dir.path().size() + 1) + tail, document);
        CFBundleRef bundle = bundleAt(bundlePath);
        // CFRelease crashes on null, so a failed creation must end the test before the release
        // below.
        ASSERT_NE(bundle, nullptr);

        StdoutCapture capture;
        MicrophoneData data = readMicrophoneResource(bundle);
        const std::string printed = capture.take();
        if (length == 511u) {
            EXPECT_EQ(printed, "");
            EXPECT_EQ(names(data.omni), Names{"Only"});
        } else {
            EXPECT_EQ(printed, "Could not load file 'PatternXML.xml'. Error='its path is longer "
                               "than 511 bytes'.\n");
            EXPECT_TRUE(data.omni.empty());
        }
        CFRelease(bundle);
    }

    // A bundle without the resource: nothing, silently.
    dir.write("Empty.bundle/Contents/Resources/Other.xml", document);
    // The bundle is valid and has a Resources directory, only not the wanted file. Unlike a
    // missing path given to readMicrophoneFile, this must print nothing.
    CFBundleRef empty = bundleAt(dir.path() + "/Empty.bundle");
    StdoutCapture capture;
    MicrophoneData data = readMicrophoneResource(empty);
    EXPECT_EQ(capture.take(), "");
    EXPECT_TRUE(data.omni.empty());
    CFRelease(empty);
}
