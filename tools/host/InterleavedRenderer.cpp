/*
 * Splits interleaved frames into per-channel buffers, has the instance render one block, and
 * weaves the output channels back together.
 */
#include "InterleavedRenderer.h"

InterleavedRenderer::InterleavedRenderer(HostInstance& instance, const PlugInTypeInfo& type,
                                         int32_t largestBlock)
    : instance(instance), block(largestBlock),
      inChannels(size_t(type.numInputs), std::vector<float>(size_t(largestBlock))),
      outChannels(size_t(type.numOutputs), std::vector<float>(size_t(largestBlock)))
{
    // Taken once the buffers have their final size; nothing in this class resizes them later, so
    // the pointers stay good.
    for (auto& channel : inChannels) {
        inPointers.push_back(channel.data());
    }
    for (auto& channel : outChannels) {
        outPointers.push_back(channel.data());
    }
}

void InterleavedRenderer::render(const float* in, float* out, int32_t frames)
{
    const size_t ins = inChannels.size();
    const size_t outs = outChannels.size();
    for (size_t t = 0; t < size_t(frames); ++t) {
        for (size_t c = 0; c < ins; ++c) {
            // With two inputs, frame 3 of channel 1 comes from in[3 * 2 + 1], which is in[7].
            inChannels[c][t] = in[t * ins + c];
        }
    }
    instance.render(inPointers.data(), outPointers.data(), frames);
    for (size_t t = 0; t < size_t(frames); ++t) {
        for (size_t c = 0; c < outs; ++c) {
            out[t * outs + c] = outChannels[c][t];
        }
    }
}
