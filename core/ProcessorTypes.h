#pragma once

#include <cstdint>

namespace PlugIn {

// A set of sample channels handed to or filled by a processor. The caller owns the channel
// array and the samples; the sample count travels beside the buffer.
struct AudioBuffer
{
    int32_t numChannels;
    float** channels; // numChannels pointers to 32-bit float samples
};

// The owner type a host's effect process derives from and passes to each processor it
// creates. It has no state; the processor never calls it.
class PlugIn_PlugInProcessor
{
public:
    PlugIn_PlugInProcessor() = default;
    virtual ~PlugIn_PlugInProcessor() = default;
};

} // namespace PlugIn

// The value id under which a processor reports its capsule peaks (PlugIn_Processor::getValue).
constexpr uint32_t kPeakValuesId = 0x10000;

// One processor's peak block: the largest absolute gained omni sample, then the largest
// absolute processed figure-eight sample, since the previous read (linear, 1.0 = full
// scale). A stereo host reads two processors into two consecutive blocks (16 bytes).
struct PeakValues
{
    float omni;
    float eight;
};
static_assert(sizeof(PeakValues) == 8, "a peak block is two packed 32-bit floats");
