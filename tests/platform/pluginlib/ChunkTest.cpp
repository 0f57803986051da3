// The control-state chunk 'elck' through the routine table: its bytes, restore, compare, the
// manufacturer and product check, and hostile records.
#include "FakeHost.h"
#include "ToyPlugIn.h"

#include "pluginlib/CEffectProcess.h"
#include "pluginlib/FourCharCode.h"
#include "pluginlib/SFicPlugInChunk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace toy {
namespace {

using Bytes = std::vector<uint8_t>;

// Takes the left side by value, so chains such as formatWord + entry + entry build on a copy and
// leave the shared constants alone.
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The four bytes at the start of every body that is to be loaded; any other word makes the restore
// skip the body.
const Bytes formatWord = {1, 1, 1, 1};
// A type letter, an underscore, an empty name and its zero, padded to four bytes. A named entry
// follows the same pattern: l_mode and its zero take seven bytes and are padded to eight.
const Bytes doubleTag = {'d', '_', 0, 0};

// Twelve bytes in all: the four of the tag and the double's eight, most significant byte first.
Bytes doubleEntry(double value)
{
    return doubleTag + bigEndian(value);
}

// A record of this plug-in (or another) around `body`; `size` overrides the size field.
Bytes record(const Bytes& body, uint32_t manufacturer = manufacturerID,
             uint32_t product = productID, int32_t size = -1)
{
    // Zeroed first, so the name field, which is never set here, holds no stray bytes.
    SFicPlugInChunk header{};
    // The default of -1 stands for the true size. Any value from 0 up is written as given, which
    // lets a test claim a size that does not fit the record.
    header.fSize = size >= 0 ? size : int32_t(kChunkHeaderSize + body.size());
    header.fVersion = 99; // never examined
    header.fManufacturerID = manufacturer;
    header.fProductID = product;
    header.fPlugInID = pluginlib::fourCharCode("XXXX"); // never examined
    header.fChunkID = kControlStateChunkID;
    Bytes bytes(kChunkHeaderSize);
    // The header is copied in the machine's own byte order, whereas the values in the body are
    // big-endian.
    std::memcpy(bytes.data(), &header, kChunkHeaderSize);
    return bytes + body;
}

std::vector<int32_t> values(FakeHost& host)
{
    return {host.value(1), host.value(2), host.value(3), host.value(4)};
}

TEST(Chunk, OnlyTheControlStateIsAnnounced)
{
    FakeHost host;
    PlugInInstance* instance = host.instantiate(false);
    PlugInChunkInfo chunks[2]{};
    int32_t count = 0;
    ASSERT_EQ(host.table().getChunkList(instance, chunks, 2, &count), 0);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(chunks[0].chunkID, pluginlib::fourCharCode("elck"));
    EXPECT_STREQ(chunks[0].name, "Complete Controls State");
    // A null list with room for 0 entries is a valid way to ask for the count alone.
    EXPECT_EQ(host.table().getChunkList(instance, nullptr, 0, &count), 0);
    EXPECT_EQ(count, 1);
}

TEST(Chunk, TheDefaultControlStateHasTheseBytes)
{
    FakeHost host;
    host.instantiate(false);
    const Bytes chunk = host.chunk(kControlStateChunkID);
    SFicPlugInChunk header;
    // The header takes 56 bytes, the format word 4, three doubles with their tags 3 * 12 = 36, and
    // the named Mode entry 12, which makes 108.
    ASSERT_EQ(chunk.size(), 108u);
    std::memcpy(&header, chunk.data(), kChunkHeaderSize);
    EXPECT_EQ(header.fSize, 108);
    EXPECT_EQ(header.fVersion, 7);
    EXPECT_EQ(header.fManufacturerID, manufacturerID);
    EXPECT_EQ(header.fProductID, productID);
    EXPECT_EQ(header.fPlugInID, typeID);
    EXPECT_EQ(header.fChunkID, kControlStateChunkID);
    EXPECT_EQ(Bytes(chunk.begin() + 24, chunk.begin() + 56), Bytes(32, 0)); // no stale name

    // The entries follow the order of the controls. Mix is stored as its continuous value, so host
    // value 0 becomes (0 + 2^31) / (2^32 - 1), a little over one half.
    const Bytes body = formatWord + doubleEntry(-536870912.0)                   // Level
                       + doubleEntry(0.0)                                       // Pan
                       + doubleEntry(2147483648.0 / 4294967295.0)               // Mix at host 0
                       + Bytes{'l', '_', 'm', 'o', 'd', 'e', 0, 0, 0, 0, 0, 1}; // Mode 1
    EXPECT_EQ(Bytes(chunk.begin() + 56, chunk.end()), body);
    // Spelled out by hand as a check on the helpers: -536870912 is -2^29, so the exponent field is
    // 1023 + 29 = 0x41C, and with the sign bit the double begins C1 C0.
    EXPECT_EQ(Bytes(chunk.begin() + 60, chunk.begin() + 72),
              (Bytes{0x64, 0x5F, 0, 0, 0xC1, 0xC0, 0, 0, 0, 0, 0, 0}));
}

TEST(Chunk, WriteThenRestoreGivesEveryControlItsValue)
{
    for (bool tokenTask : {false, true}) {
        FakeHost host;
        PlugInInstance* instance = host.instantiate(tokenTask);
        // Both ends of the host range, an uneven value that must survive Mix's conversion to a
        // fraction and back, and the top of Mode's range.
        const std::vector<int32_t> saved = {INT32_MIN, INT32_MAX, -123456789, 3};
        for (int32_t i = 0; i < 4; ++i)
            ASSERT_EQ(host.table().setControlValue(instance, i + 1, saved[size_t(i)]), 0);
        const Bytes chunk = host.chunk(kControlStateChunkID);
        for (int32_t i = 1; i <= 4; ++i)
            ASSERT_EQ(host.table().setControlValue(instance, i, 0), 0);
        // Forgets the calls made by the changes above, so that only those of the restore are
        // counted.
        host.calls.clear();

        ASSERT_EQ(host.setChunk(kControlStateChunkID, chunk), 0);
        EXPECT_EQ(values(host), saved) << "token task " << tokenTask;
        if (tokenTask) { // restored exactly as edits: through the host
            // Four controls, each with a touch, a request and a release.
            EXPECT_EQ(host.calls.size(), 12u);
        }
    }
}

TEST(Chunk, FewerEntriesThanControlsWrapAround)
{
    FakeHost host;
    host.instantiate(false);
    // Level and Pan have empty names: both take the one entry. Mix (also unnamed) takes it as
    // well, clamped to its maximum. Mode finds no "mode" entry and keeps its value.
    ASSERT_EQ(host.setChunk(kControlStateChunkID, record(formatWord + doubleEntry(1234))), 0);
    EXPECT_EQ(values(host), (std::vector<int32_t>{1234, 1234, INT32_MAX, 1}));

    ASSERT_EQ(
        host.setChunk(kControlStateChunkID, record(formatWord + doubleEntry(10) + doubleEntry(20))),
        0);
    // Two entries for three unnamed controls: the third wraps round to the first entry, whose 10
    // is cut to Mix's maximum of 1.
    EXPECT_EQ(host.value(1), 10);
    EXPECT_EQ(host.value(2), 20);
    EXPECT_EQ(host.value(3), INT32_MAX); // entry 1 again
}

TEST(Chunk, EntriesAreFoundByNameAndKind)
{
    FakeHost host;
    host.instantiate(false);
    const Bytes body = formatWord + Bytes{'s', '_', 0, 0, 0, 5, 0, 0} // a short: no control's kind
                       + Bytes{'f', '_', 0, 0, 0x3F, 0x80, 0, 0}      // a float: neither
                       + doubleEntry(0.25) + Bytes{'l', '_', 'm', 'o', 'd', 'e', 0, 0, 0, 0, 0, 2};
    // Mix's 0.25 becomes 0.25 * (2^32 - 1) = 1073741823.75, rounded to 1073741824; less 2^31 that
    // gives -1073741824.
    ASSERT_EQ(host.setChunk(kControlStateChunkID, record(body)), 0);
    // Each unnamed control takes the next unnamed entry: Level meets the short and Pan the
    // float, so both keep their values; Mix takes 0.25. Mode takes its named entry.
    EXPECT_EQ(values(host), (std::vector<int32_t>{-536870912, 0, -1073741824, 2}));
}

TEST(Chunk, AForeignFormatWordLoadsNothing)
{
    FakeHost host;
    host.instantiate(false);
    const std::vector<int32_t> before = values(host);
    // A wrong last byte in the format word, a format word with no entries behind it, and a body
    // too short for the word. All three count as success, because nothing in them asks for a
    // change.
    for (const Bytes& body : {Bytes{1, 1, 1, 2} + doubleEntry(5), formatWord, Bytes{}}) {
        ASSERT_EQ(host.setChunk(kControlStateChunkID, record(body)), 0);
        EXPECT_EQ(values(host), before);
    }
    // The controls were not even set again to the values they had.
    EXPECT_TRUE(toy().calls.empty());
}

TEST(Chunk, RecordsOfAnotherPlugInAreRefused)
{
    FakeHost host;
    PlugInInstance* instance = host.instantiate(false);
    const Bytes body = formatWord + doubleEntry(5);
    // Manufacturer and product are checked separately: each record here gets one right and the
    // other wrong.
    EXPECT_EQ(host.setChunk(kControlStateChunkID,
                            record(body, pluginlib::fourCharCode("Othr"), productID)),
              kPlugInChunkRefused);
    EXPECT_EQ(host.setChunk(kControlStateChunkID,
                            record(body, manufacturerID, pluginlib::fourCharCode("Othr"))),
              kPlugInChunkRefused);
    int32_t matches = -1;
    // Compare applies the same check. The plug-in's type ID in the product field is not accepted
    // in its place.
    const Bytes foreign = record(body, manufacturerID, typeID);
    EXPECT_EQ(host.table().compareChunk(instance, kControlStateChunkID, foreign.data(),
                                        int32_t(foreign.size()), &matches),
              kPlugInChunkRefused);
    EXPECT_EQ(host.value(1), -536870912);
    EXPECT_TRUE(toy().calls.empty());
}

TEST(Chunk, HostileRecordsAreReadSafelyAndTheInstanceGoesOn)
{
    // Longer than the records around it need and without a zero, so a search for the end of the
    // text has to stop at the end of the body.
    const Bytes letters(300, 'x');
    struct Case
    {
        const char* what;
        Bytes record;
        int32_t status;
        int32_t level; // control 1 afterwards
    };
    // Trouble with the header or its size refuses the whole record: 200 is more than the 72 bytes
    // present, and 40 is less than the header's 56. Damage inside the body still answers 0, and
    // entries read before it keep their effect, as the last case shows with 5.
    const Case cases[] = {
        {"shorter than a header", Bytes(20, 0), kPlugInChunkRefused, -536870912},
        {"size larger than the buffer",
         record(formatWord + doubleEntry(5), manufacturerID, productID, 200), kPlugInChunkRefused,
         -536870912},
        {"size below the header", record(formatWord, manufacturerID, productID, 40),
         kPlugInChunkRefused, -536870912},
        {"text without a zero", record(formatWord + Bytes{'d', '_'} + letters), 0, -536870912},
        {"text ending at the body's end", record(formatWord + Bytes{'d', '_', 'x'}), 0, -536870912},
        {"truncated value", record(formatWord + doubleTag + Bytes{0x40, 0x14, 0, 0}), 0,
         -536870912},
        {"unknown type", record(formatWord + Bytes{'x', '_', 0, 0} + bigEndian(5) + doubleEntry(6)),
         0, -536870912},
        {"text shorter than its tag", record(formatWord + Bytes{'d', 0, 0, 0} + bigEndian(5)), 0,
         -536870912},
        {"not a number", record(formatWord + doubleEntry(std::nan(""))), 0, -536870912},
        {"good entry, then garbage",
         record(formatWord + doubleEntry(5) + Bytes{'d', '_'} + letters), 0, 5},
    };
    for (const Case& c : cases) {
        // A fresh host for each case, so a value loaded by one cannot hide a failure in the next.
        FakeHost host;
        PlugInInstance* instance = host.instantiate(false);
        EXPECT_EQ(host.setChunk(kControlStateChunkID, c.record), c.status) << c.what;
        EXPECT_EQ(host.value(1), c.level) << c.what;
        int32_t matches = -1;
        // Compare reads the same bytes and has to come to the same verdict as the restore.
        EXPECT_EQ(host.table().compareChunk(instance, kControlStateChunkID, c.record.data(),
                                            int32_t(c.record.size()), &matches),
                  c.status)
            << c.what;
        EXPECT_EQ(host.chunk(kControlStateChunkID).size(), 108u) << c.what;
    }
}

TEST(Chunk, CompareTellsWhetherARestoreWouldChangeAnything)
{
    FakeHost host;
    PlugInInstance* instance = host.instantiate(false);
    auto matches = [&](uint32_t id, const Bytes& r) {
        // Neither 0 nor 1, so an answer that was never written shows up.
        int32_t answer = -1;
        EXPECT_EQ(host.table().compareChunk(instance, id, r.data(), int32_t(r.size()), &answer), 0);
        return answer;
    };
    const Bytes saved = host.chunk(kControlStateChunkID);
    EXPECT_EQ(matches(kControlStateChunkID, saved), 1);
    ASSERT_EQ(host.table().setControlValue(instance, 2, 1), 0); // one host step
    EXPECT_EQ(matches(kControlStateChunkID, saved), 0);
    // A record that would load nothing counts as a match, since restoring it would leave the
    // controls as they are. The same holds for the unknown chunk ID below.
    EXPECT_EQ(matches(kControlStateChunkID, record(Bytes{1, 1, 1, 2} + doubleEntry(5))), 1);
    EXPECT_EQ(matches(pluginlib::fourCharCode("Othr"), saved), 1);
    EXPECT_EQ(host.value(2), 1); // comparing changes nothing
}

TEST(Chunk, OtherChunkIDsAreTheProcesssOrRefused)
{
    FakeHost host;
    PlugInInstance* instance = host.instantiate(false);
    const uint32_t other = pluginlib::fourCharCode("Othr");
    int32_t size = 0;
    // Reading an unknown chunk is refused, while writing one succeeds without effect.
    EXPECT_EQ(host.table().getChunkSize(instance, other, &size), kPlugInChunkRefused);
    Bytes buffer(200);
    EXPECT_EQ(host.table().getChunk(instance, other, buffer.data(), 200), kPlugInChunkRefused);
    EXPECT_EQ(host.setChunk(other, record(formatWord + doubleEntry(5))), 0); // ignored
    EXPECT_EQ(host.value(1), -536870912);

    // One byte short of the 108 needed. This is reported as a bad argument, not as a refused
    // chunk.
    EXPECT_EQ(host.table().getChunk(instance, kControlStateChunkID, buffer.data(), 107),
              kPlugInBadArgument);
}

} // namespace
} // namespace toy
