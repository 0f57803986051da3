// Stand-in for the chunk record of the Digidesign Plug-In Library (not available here): the
// record in which the host saves and restores a plug-in instance's state.
#pragma once

#include <cstddef>
#include <cstdint>

// Layout (byte offsets; header words in machine byte order):
//
//   0 size  4 version  8 manufacturerID  12 productID  16 plugInID  20 chunkID
//   24 name[32] (byte 0 is 0: no name)   56 data: size - 56 bytes of body
//
// A record handed to a process holds at least `fSize` bytes, and 56 <= fSize: the library
// checks both before the process sees it.
struct SFicPlugInChunk
{
    int32_t fSize;
    int32_t fVersion;
    uint32_t fManufacturerID;
    uint32_t fProductID;
    uint32_t fPlugInID;
    uint32_t fChunkID;
    unsigned char fName[32];
    unsigned char fData[1]; // the body's first byte; the body runs on for fSize - 56 bytes
};

constexpr int32_t kChunkHeaderSize = 56;

static_assert(offsetof(SFicPlugInChunk, fSize) == 0);
static_assert(offsetof(SFicPlugInChunk, fVersion) == 4);
static_assert(offsetof(SFicPlugInChunk, fManufacturerID) == 8);
static_assert(offsetof(SFicPlugInChunk, fProductID) == 12);
static_assert(offsetof(SFicPlugInChunk, fPlugInID) == 16);
static_assert(offsetof(SFicPlugInChunk, fChunkID) == 20);
static_assert(offsetof(SFicPlugInChunk, fName) == 24);
static_assert(offsetof(SFicPlugInChunk, fData) == kChunkHeaderSize);

// The body of a record, without indexing past the declared one-byte array.
inline unsigned char* chunkBody(SFicPlugInChunk* chunk)
{
    return reinterpret_cast<unsigned char*>(chunk) + kChunkHeaderSize;
}

inline const unsigned char* chunkBody(const SFicPlugInChunk* chunk)
{
    return reinterpret_cast<const unsigned char*>(chunk) + kChunkHeaderSize;
}
