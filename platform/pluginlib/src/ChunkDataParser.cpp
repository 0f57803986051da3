// Stand-in for the chunk body writer and reader of the Digidesign Plug-In Library (not
// available here).
#include "pluginlib/ChunkDataParser.h"

#include "pluginlib/CDAEError.h"
#include "pluginlib/Status.h"

#include <algorithm>
#include <cstring>

namespace {

using namespace ChunkDataParserDefs;

// Turns a list of typed, named numbers into a chunk body and back. The add calls all pass one
// check and append to the list; write lays that list out with the same size helpers that bodySize
// sums, so the two agree. parse refills the list from bytes it does not trust, checking each
// length before it reads. findNext keeps a search position in the object, which clear, and
// therefore parse, resets.
constexpr size_t tagSize = 2;

size_t alignUp(size_t offset)
{
    // Adding 3 and clearing the two low bits rounds up: 5 gives 8, while 8 stays 8.
    return (offset + 3) & ~size_t(3);
}

int32_t typeOfLetter(char letter)
{
    switch (letter) {
    case 'd':
        return DOUBLE_TYPE;
    case 'l':
        return LONG_TYPE;
    case 'f':
        return FLOAT_TYPE;
    case 's':
        return SHORT_TYPE;
    default:
        // 0 is none of the type constants, so parse can use it as its stop mark.
        return 0;
    }
}

const char* tagOf(int32_t type)
{
    switch (type) {
    case DOUBLE_TYPE:
        return "d_";
    case LONG_TYPE:
        return "l_";
    case FLOAT_TYPE:
        return "f_";
    default:
        return "s_";
    }
}

// The bytes a value takes (a short is padded to 4).
size_t valueSize(int32_t type)
{
    return type == DOUBLE_TYPE ? 8 : 4;
}

// Tag, name and zero, padded; then the value.
size_t entrySize(const ChunkDataParser::Entry& entry)
{
    // The name "Brtl" with a double takes alignUp(2 + 4 + 1) = 8 bytes of text and 8 of value, 16
    // in all.
    return alignUp(tagSize + entry.name.size() + 1) + valueSize(entry.type);
}

uint64_t readBigEndian(const unsigned char* bytes, size_t count)
{
    uint64_t value = 0;
    for (size_t i = 0; i < count; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

void writeBigEndian(unsigned char* bytes, uint64_t value, size_t count)
{
    // Fills from the last byte backwards with the low 8 bits of each round, so the most
    // significant byte ends up first.
    for (size_t i = count; i-- > 0; value >>= 8)
        bytes[i] = uint8_t(value);
}

template <typename To, typename From> To bitCast(From from)
{
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

double decode(int32_t type, const unsigned char* bytes)
{
    switch (type) {
    case DOUBLE_TYPE:
        return bitCast<double>(readBigEndian(bytes, 8));
    case LONG_TYPE:
        // Narrowed to 32 bits first so that the top bit becomes the sign: FF FF FF FF gives -1.
        return bitCast<int32_t>(uint32_t(readBigEndian(bytes, 4)));
    case FLOAT_TYPE:
        return bitCast<float>(uint32_t(readBigEndian(bytes, 4)));
    default:
        return bitCast<int16_t>(uint16_t(readBigEndian(bytes, 2)));
    }
}

void encode(int32_t type, double value, unsigned char* bytes)
{
    switch (type) {
    case DOUBLE_TYPE:
        writeBigEndian(bytes, bitCast<uint64_t>(value), 8);
        break;
    case LONG_TYPE:
        writeBigEndian(bytes, bitCast<uint32_t>(int32_t(value)), 4);
        break;
    case FLOAT_TYPE:
        writeBigEndian(bytes, bitCast<uint32_t>(float(value)), 4);
        break;
    default:
        // Sets two bytes only; the other two are already zero because write clears the body first.
        writeBigEndian(bytes, bitCast<uint16_t>(int16_t(value)), 2);
        break;
    }
}

} // namespace

std::string ChunkDataParser::nameFromID(uint32_t id)
{
    std::string name;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char byte = char((id >> shift) & 0xFF);
        // Zero low bytes shorten the name: 0x41420000 gives "AB", and an ID of 0 gives an empty
        // name.
        if (byte == 0)
            break;
        name += byte;
    }
    return name;
}

void ChunkDataParser::clear()
{
    list.clear();
    foundAny = false;
    lastFound = 0;
}

void ChunkDataParser::add(int32_t type, const std::string& name, double value)
{
    // Tag and terminating zero leave at most 252 bytes for the name. With a longer one, parse
    // would stop at this entry and lose those after it.
    if (name.find('\0') != std::string::npos || tagSize + name.size() + 1 > MAX_TEXT_SIZE)
        throw CDAEError(kPlugInBadArgument);
    list.push_back(Entry{type, name, value});
}

void ChunkDataParser::addDouble(const std::string& name, double value)
{
    add(DOUBLE_TYPE, name, value);
}

void ChunkDataParser::addLong(const std::string& name, int32_t value)
{
    add(LONG_TYPE, name, value);
}

void ChunkDataParser::addFloat(const std::string& name, float value)
{
    add(FLOAT_TYPE, name, value);
}

void ChunkDataParser::addShort(const std::string& name, int16_t value)
{
    add(SHORT_TYPE, name, value);
}

size_t ChunkDataParser::bodySize() const
{
    size_t size = 4;
    for (const Entry& entry : list)
        size += entrySize(entry);
    return size;
}

void ChunkDataParser::write(unsigned char* body, size_t size) const
{
    if (size < bodySize())
        throw CDAEError(kPlugInProcessFailed);
    // Supplies the terminating zeros, the padding and the tail of an oversized buffer, none of
    // which the loop writes.
    std::memset(body, 0, size);
    writeBigEndian(body, VERSION_ID_1, 4);
    size_t offset = 4;
    for (const Entry& entry : list) {
        std::memcpy(body + offset, tagOf(entry.type), tagSize);
        std::memcpy(body + offset + tagSize, entry.name.data(), entry.name.size());
        const size_t valueOffset = offset + alignUp(tagSize + entry.name.size() + 1);
        encode(entry.type, entry.value, body + valueOffset);
        offset = valueOffset + valueSize(entry.type);
    }
}

bool ChunkDataParser::parse(const unsigned char* body, size_t size)
{
    clear();
    // The size test comes first, so the four bytes of the format word are there to be read.
    if (size <= 4 || readBigEndian(body, 4) != VERSION_ID_1)
        return false;
    size_t offset = 4;
    while (offset < size) {
        const unsigned char* text = body + offset;
        const size_t window = std::min(MAX_TEXT_SIZE, size - offset);
        const void* zero = std::memchr(text, 0, window);
        if (!zero)
            break;
        const size_t textLength = size_t(static_cast<const unsigned char*>(zero) - text);
        // A zero at the very start gives type 0, so zero filler after the last entry ends the loop
        // here.
        const int32_t type = textLength >= tagSize ? typeOfLetter(char(text[0])) : 0;
        if (type == 0)
            break;
        const size_t valueOffset = alignUp(offset + textLength + 1);
        // Rounding up can carry valueOffset past the end, where the unsigned subtraction would
        // wrap to a huge number; the first test prevents that.
        if (valueOffset > size || size - valueOffset < valueSize(type))
            break;
        list.push_back(Entry{
            type, std::string(reinterpret_cast<const char*>(text) + tagSize, textLength - tagSize),
            decode(type, body + valueOffset)});
        offset = valueOffset + valueSize(type);
    }
    return true;
}

const ChunkDataParser::Entry* ChunkDataParser::findNext(const std::string& name)
{
    const size_t count = list.size();
    // Starting after the last hit hands out entries of the same name in turn. With three entries
    // and the last hit at 1, the order is 2, 0, 1. A failed search leaves the position unchanged.
    const size_t start = foundAny ? lastFound + 1 : 0;
    for (size_t step = 0; step < count; ++step) {
        const size_t i = (start + step) % count;
        if (list[i].name == name) {
            lastFound = i;
            foundAny = true;
            // Points into the vector, so it must not be used after an add, clear or parse.
            return &list[i];
        }
    }
    return nullptr;
}
