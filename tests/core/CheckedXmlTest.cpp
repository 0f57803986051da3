/*
 * Tests the checks a document must pass before the XML parser sees it: valid UTF-8, limited
 * nesting and limited size. The first tests take the two scans, utf8Fault and xmlElementDepth, on
 * their own, with the parser's real depth as the yardstick for the second. The later ones go
 * through readCheckedXmlDocument and readMicrophoneFile, so that the reason for a refusal is
 * followed from the scan to the printed message. The last repeats the deep document on a thread
 * with a small stack.
 */
#include "core/CheckedXml.h"
#include "core/MicrophoneFile.h"

#include "ParsedXmlDepth.h"
#include "StdoutCapture.h"
#include "TempDirectory.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <string>
#include <unistd.h>

using namespace std::string_literals;
using tessavine::test::parsedXmlDepth;
using tessavine::test::StdoutCapture;
using tessavine::test::TempDirectory;

namespace {

// Gives exactly as many levels as asked: nested(2, "x") is "<a><a>x</a></a>".
std::string nested(int levels, const std::string& inside = "")
{
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += "<a>";
    text += inside;
    for (int i = 0; i < levels; ++i)
        text += "</a>";
    return text;
}

} // namespace

// The offset is that of the sequence's first byte, not of the byte where it breaks: in
// "<m>\xe2\x82" the text ends at byte 5, yet the fault is at byte 3. An empty result means the
// text is valid.
TEST(CheckedXml, Utf8FaultNamesTheFirstBadSequence)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::string fault;
    };
    const Case cases[] = {
        {"ascii", "<a b='c'/>", ""},
        {"two, three and four bytes", "\xc3\xa4 \xe2\x82\xac \xf0\x9f\x8e\xa4", ""},
        {"last code point, byte-order mark", "\xf4\x8f\xbf\xbf\xef\xbb\xbf", ""},
        {"two bytes cut short at the end", "ab\xc3", "invalid UTF-8 at byte 2"},
        {"three bytes cut short at the end", "<m>\xe2\x82", "invalid UTF-8 at byte 3"},
        {"four bytes cut short at the end", "\xf0\x9f\x8e", "invalid UTF-8 at byte 0"},
        {"cut short by ASCII", "\x11\x11\xef\xee\xee\xed\x11", "invalid UTF-8 at byte 2"},
        {"lone continuation byte", "a\x80", "invalid UTF-8 at byte 1"},
        {"never a lead byte", "\xff\xff\xff", "invalid UTF-8 at byte 0"},
        {"overlong two bytes", "\xc0\x80", "invalid UTF-8 at byte 0"},
        {"overlong three bytes", "\xe0\x80\xaf", "invalid UTF-8 at byte 0"},
        {"overlong four bytes", "\xf0\x80\x80\xaf", "invalid UTF-8 at byte 0"},
        {"surrogate", "x\xed\xa0\x80", "invalid UTF-8 at byte 1"},
        {"above U+10FFFF", "\xf4\x90\x80\x80", "invalid UTF-8 at byte 0"},
        {"five-byte lead", "\xf8\x88\x80\x80\x80", "invalid UTF-8 at byte 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8Fault(c.text), c.fault) << c.name;
}

// The scan must never count less than the parser descends, or a document it lets through could
// still overflow the stack; on documents the parser reads whole it counts exactly.
TEST(CheckedXml, NestingIsNeverLessThanTheParserDescends)
{
    struct Case
    {
        const char* name;
        std::string text;
        int depth;
    };
    const Case cases[] = {
        {"flat", "<micdata><omni/><eight></eight></micdata>", 2},
        {"nested", nested(7), 7},
        {"empty elements add a level but stay closed", "<a><b/><b/><b/></a>", 2},
        {"end tags in a comment", "<a><b><!-- </b></a> --><c/></b></a>", 3},
        {"end tags in CDATA", "<a><b><![CDATA[</b></a>]]><c/></b></a>", 3},
        {"end tags in a quoted value", "<a><b t=\"</b></a>\" u='</b>'><c/></b></a>", 3},
        {"'>' and '/>' in a quoted value", "<a><b t=\"/>\"><c/></b></a>", 3},
        {"bare value ends at '/'", "<a><b t=x/><c/></a>", 2},
        {"declaration's quoted version", "<a><?xml version=\"></a></a>\"?><b><c/></b></a>", 3},
        {"declaration skips other words to '>'", "<a><?xml x=\"</a></a>\"?><b/></a>", 1},
        {"processing instruction ends at the first '>'", "<a><?pi \"></a>\"?><b/></a>", 1},
        {"doctype ends at the first '>'", "<!DOCTYPE x [<!ENTITY e \"<a>\">]><a><b/></a>", 2},
        {"end tags before any element", "</a></a></a>" + nested(3), 3},
        {"names from byte 127 up", "<\xc3\xa4><\xe2\x82\xac/></\xc3\xa4>", 2},
        {"element left open at the end", "<a><b><c", 3},
        {"stopped by a bad attribute", "<a><b \"x\"><c><c><c></c></c></c></b></a>", 2},
        {"counts on where the parser stopped", "<a/>text" + nested(5), 5},
        {"white space the parser skips", "<a><b \xef\xbb\xbft=\t'1'\n><c/></b></a>", 3},
    };
    for (const Case& c : cases) {
        // The depth scan is tried on valid UTF-8 only, in keeping with the reader, which refuses
        // anything else.
        ASSERT_EQ(utf8Fault(c.text), "") << c.name;
        // The limit of 1000 lies far above the depths in the table, so no count is cut short.
        const int scanned = xmlElementDepth(c.text, 1000);
        // The bound that matters for the stack, checked apart from the exact count: where the
        // parser gives up early, as at the stray text before nested(5), the scan may count more.
        EXPECT_GE(scanned, parsedXmlDepth(c.text)) << c.name;
        EXPECT_EQ(scanned, c.depth) << c.name;
    }
}

// Depth 256 at a limit of 256 is still reported as it is. Anything deeper gives the limit plus
// one, so 100000 levels also return 257, and a caller need only test for more than the limit.
TEST(CheckedXml, NestingCountStopsPastTheLimit)
{
    EXPECT_EQ(xmlElementDepth(nested(256), 256), 256);
    EXPECT_EQ(xmlElementDepth(nested(100000), 256), 257);
}

TEST(CheckedXml, ReaderRefusesWhatTheParserMustNotSee)
{
    TempDirectory dir;
    const std::string deep = dir.write("deep.xml", "<micdata>" + nested(50000) + "</micdata>");
    // The cut sequence starts at byte 30: 9 for "<micdata>", 9 for "<filters>", 9 up to the
    // opening quote and 3 for "KRT".
    const std::string cut = dir.write("cut.xml", "<micdata><filters><f name=\"KRT\xe2\x82");
    const std::string big = dir.write("big.xml", "");
    // Grows the empty file to one byte past the limit, the smallest size that must be refused.
    ASSERT_EQ(truncate(big.c_str(), kMaxXmlDocumentBytes + 1), 0); // sparse: costs no disk
    struct Case
    {
        std::string path;
        std::string why;
    };
    // /dev/zero has no end, so the reader has to stop by the amount it has read.
    const Case cases[] = {
        {deep, "elements nested deeper than 256 levels"},
        {cut, "invalid UTF-8 at byte 30"},
        {big, "the file is larger than 16 MiB"},
        {"/dev/zero", "the file is larger than 16 MiB"},
        {dir.path() + "/missing.xml", "Failed to open file"},
    };
    for (const Case& c : cases) {
        // Starts non-empty to show that a refusal clears the text instead of leaving the old one.
        std::string text = "left over";
        EXPECT_EQ(readCheckedXmlDocument(c.path.c_str(), text), c.why) << c.path;
        EXPECT_EQ(text, "") << c.path;

        StdoutCapture capture;
        // The same file through the caller of the reader: the reason must arrive unchanged in the
        // message, and the data must come back empty.
        MicrophoneData data = readMicrophoneFile(c.path.c_str());
        EXPECT_EQ(capture.take(), "Could not load file '" + c.path + "'. Error='" + c.why + "'.\n");
        EXPECT_TRUE(data.omni.empty() && data.eight.empty() && data.filters.empty()) << c.path;
    }
}

// "\r\n" and a lone "\r" both become "\n", and the text ends at the NUL, so the "<<<<" behind it
// is dropped. The s suffix keeps that NUL in the string. The outer element and 255 nested ones
// make 256 levels, the deepest allowed.
TEST(CheckedXml, ReaderHandsOnWhatTheFileLoaderWould)
{
    TempDirectory dir;
    const std::string path =
        dir.write("lines.xml", "<a t=\"1\r\n2\r3\n\">" + nested(255) + "</a>\0<<<<"s);
    std::string text;
    EXPECT_EQ(readCheckedXmlDocument(path.c_str(), text), "");
    EXPECT_EQ(text, "<a t=\"1\n2\n3\n\">" + nested(255) + "</a>");
}

// A host thread's stack may be small; the deep document must be refused, not parsed, there too.
TEST(CheckedXml, DeepDocumentIsRefusedOnASmallStack)
{
    TempDirectory dir;
    // Static, like printed below, because the thread function must convert to a plain function
    // pointer and so cannot capture locals.
    static std::string path;
    path = dir.write("deep.xml", "<micdata><omni>" + nested(50000) + "</omni></micdata>");
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // 512 KiB, set before the thread is created, since the size is read from the attributes at
    // that moment.
    pthread_attr_setstacksize(&attributes, 512 * 1024);
    static std::string printed;
    pthread_t thread;
    ASSERT_EQ(pthread_create(
                  &thread, &attributes,
                  [](void*) -> void* {
                      StdoutCapture capture;
                      MicrophoneData data = readMicrophoneFile(path.c_str());
                      printed = capture.take();
                      return nullptr;
                  },
                  nullptr),
              0);
    // The join must come before printed is read: it guarantees that the thread has finished
    // writing it.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    EXPECT_EQ(printed, "Could not load file '" + path +
                           "'. Error='elements nested deeper than 256 levels'.\n");
}
