// Stand-in for the effect-process layers of the Digidesign Plug-In Library (not available
// here).
#include "pluginlib/CEffectProcess.h"

#include "ControlState.h"
#include "pluginlib/Status.h"

// Gives a process one chunk of its own, the control state, and leaves the other chunk IDs to
// CProcess. A save asks GetChunkSize and then GetChunk, which share the size kept from the first
// answer; a restore goes through SetChunk.
CEffectProcess::CEffectProcess() = default;

CEffectProcess::~CEffectProcess() = default;

void CEffectProcess::EffectInit() {}

int32_t CEffectProcess::DoSetCursor(EventRecord* /*event*/)
{
    return kPlugInNoError;
}

int32_t CEffectProcess::GetChunkSize(uint32_t chunkID, int32_t* size)
{
    if (chunkID != kControlStateChunkID)
        return CProcess::GetChunkSize(chunkID, size);
    if (!size)
        return kPlugInBadArgument;
    // The number of controls is fixed after EffectInit, so the first answer holds.
    if (controlStateSize == 0)
        controlStateSize = kChunkHeaderSize + int32_t(pluginlib::controlStateOf(*this).bodySize());
    *size = controlStateSize;
    return kPlugInNoError;
}

int32_t CEffectProcess::GetChunk(uint32_t chunkID, SFicPlugInChunk* chunk)
{
    if (chunkID != kControlStateChunkID)
        return CProcess::GetChunk(chunkID, chunk);
    if (!chunk)
        return kPlugInBadArgument;
    int32_t size = 0;
    // If the call fails without writing, size stays 0 and the comparison below turns the request
    // down.
    GetChunkSize(chunkID, &size);
    const ChunkDataParser state = pluginlib::controlStateOf(*this);
    // A control added after the size was first asked would make the body longer than the caller's
    // record, so a mismatch fails before anything is written.
    if (kChunkHeaderSize + state.bodySize() != size_t(size))
        return kPlugInProcessFailed; // the record was sized by the first answer
    chunk->fSize = size;
    state.write(chunkBody(chunk), size_t(size - kChunkHeaderSize));
    return kPlugInNoError;
}

int32_t CEffectProcess::SetChunk(uint32_t chunkID, SFicPlugInChunk* chunk)
{
    if (chunkID != kControlStateChunkID)
        return CProcess::SetChunk(chunkID, chunk);
    // The size has to be tested first: with fSize below the header size, the subtraction below
    // would go negative and turn into a huge size_t.
    if (!chunk || chunk->fSize < kChunkHeaderSize)
        return kPlugInChunkRefused;
    pluginlib::restoreControlState(*this, chunkBody(chunk),
                                   size_t(chunk->fSize - kChunkHeaderSize));
    return kPlugInNoError;
}

CEffectProcessRTAS::CEffectProcessRTAS() = default;

CEffectProcessRTAS::~CEffectProcessRTAS() = default;
