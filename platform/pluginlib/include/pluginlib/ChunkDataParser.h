// Stand-in for the chunk body writer and reader of the Digidesign Plug-In Library (not
// available here): the typed, named entries of the control-state chunk body.
//
// Body layout, every multi-byte value big-endian:
//
//   +0  format word VERSION_ID_1 (01 01 01 01)
//   +4  entry, entry, ...   each starting at a multiple of 4:
//         tag ("d_" "l_" "f_" "s_") | name | 00 | 00.. up to a multiple of 4 | value
//         value: d = 8-byte double, l = int32, f = float, s = int16 + 2 zero bytes
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ChunkDataParserDefs {
constexpr uint32_t VERSION_ID_1 = 0x01010101;
constexpr int32_t FLOAT_TYPE = 1;
constexpr int32_t LONG_TYPE = 2;
constexpr int32_t DOUBLE_TYPE = 3;
constexpr int32_t SHORT_TYPE = 4;
// The reader considers at most this many bytes of an entry's tag, name and terminating zero.
constexpr size_t MAX_TEXT_SIZE = 255;
} // namespace ChunkDataParserDefs

// [main thread] May allocate.
class ChunkDataParser
{
public:
    struct Entry
    {
        int32_t type; // one of ChunkDataParserDefs' *_TYPE
        std::string name;
        double value; // holds every type's value exactly
    };

    // An entry name from a control ID: its bytes, most significant first, up to the first
    // zero byte.
    static std::string nameFromID(uint32_t id);

    void clear();
    // Names hold no zero byte and leave the text within MAX_TEXT_SIZE; others throw
    // CDAEError(kPlugInBadArgument).
    void addDouble(const std::string& name, double value);
    void addLong(const std::string& name, int32_t value);
    void addFloat(const std::string& name, float value);
    void addShort(const std::string& name, int16_t value);

    // The body that write() makes: the format word and every entry.
    size_t bodySize() const;
    // Zeroes `size` bytes at `body`, then writes the body; `size` must be at least bodySize()
    // (else throws CDAEError(kPlugInProcessFailed)).
    void write(unsigned char* body, size_t size) const;

    // Replaces the entries with those of `body`, reading nothing outside its `size` bytes.
    // False when the body is 4 bytes or less or lacks the format word: no entries then.
    // Reading stops at the first entry whose text has no zero within MAX_TEXT_SIZE bytes (or
    // before the end), whose text is shorter than its two tag characters, whose type letter is
    // unknown or whose value does not fit; the entries before it are kept.
    bool parse(const unsigned char* body, size_t size);

    const std::vector<Entry>& entries() const { return list; }
    // The next entry with exactly this name, searching from the one after the entry found
    // last and wrapping around to it; null when no entry has the name.
    const Entry* findNext(const std::string& name);

private:
    void add(int32_t type, const std::string& name, double value);

    std::vector<Entry> list;
    size_t lastFound = 0;
    bool foundAny = false;
};
