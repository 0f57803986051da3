/*
 * Picks the chunk an instance is saved with and tells whether a control-state record holds
 * anything past its format word.
 */
#include "StateChunk.h"

#include "HostError.h"

#include <pluginlib/SFicPlugInChunk.h>

uint32_t stateChunkID(const HostInstance& instance)
{
    const auto chunks = instance.chunkList();
    if (chunks.empty()) {
        throw HostError("the plug-in announces no chunk to save its state with");
    }
    return chunks.front().chunkID;
}

bool controlStateHasEntries(const std::vector<uint8_t>& record)
{
    const uint8_t* body = record.data() + kChunkHeaderSize;
    // Unsigned, so a record shorter than the header would wrap to a huge size; callers must pass
    // at least the header.
    const size_t size = record.size() - size_t(kChunkHeaderSize);
    const uint32_t format = size < 4 ? 0
                                     : uint32_t(body[0]) << 24 | uint32_t(body[1]) << 16 |
                                           uint32_t(body[2]) << 8 | uint32_t(body[3]);
    return size > 4 && format == kControlStateFormat;
}
