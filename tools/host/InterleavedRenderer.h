#pragma once

#include "HostInstance.h"

#include <cstdint>
#include <vector>

// Interleaved frames (one sample per channel, channel after channel) through an instance: the
// form sound files and audio devices give. The per-channel buffers are made up front.
class InterleavedRenderer
{
public:
    // [main thread] May allocate. `largestBlock` frames at most per call of `render`.
    // `type`: the instance's effect type, for its channel counts.
    InterleavedRenderer(HostInstance& instance, const PlugInTypeInfo& type, int32_t largestBlock);

    int32_t inputs() const { return int32_t(inChannels.size()); }
    int32_t outputs() const { return int32_t(outChannels.size()); }
    int32_t largestBlock() const { return block; }

    // [audio thread] Never allocates, takes no lock. `in` holds frames x inputs() samples,
    // `out` takes frames x outputs(); frames is 0 to largestBlock(). Throws HostError when
    // the plug-in refuses the block.
    void render(const float* in, float* out, int32_t frames);

private:
    HostInstance& instance;
    int32_t block;
    std::vector<std::vector<float>> inChannels;
    std::vector<std::vector<float>> outChannels;
    std::vector<float*> inPointers;
    std::vector<float*> outPointers;
};
