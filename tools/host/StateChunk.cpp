#include "StateChunk.h"

#include "HostError.h"

uint32_t stateChunkID(const HostInstance& instance)
{
    const auto chunks = instance.chunkList();
    if (chunks.empty()) {
        throw HostError("the plug-in announces no chunk to save its state with");
    }
    return chunks.front().chunkID;
}
