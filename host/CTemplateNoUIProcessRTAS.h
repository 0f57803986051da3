#pragma once

#include "host/CTemplateNoUIProcess.h"
#include "host/OutputMeters.h"

#include "core/PlugIn_Processor.h"
#include "core/ProcessorTypes.h"
#include "edition/EditionConstants.h"
#include "pluginlib/CEffectProcess.h"

#include <cstdint>
#include <memory>

// The edition's effect process: one signal processor per microphone (Edition::kProcessorCount:
// processorL and processorR in the stereo edition, the one processor in the mono edition).
// The host's inputs are every microphone's omni capsule, then every microphone's figure-eight
// capsule (stereo: left omni, right omni, left figure-eight, right figure-eight; mono: omni,
// figure-eight); output i carries microphone i's result, and an output without a microphone
// of its own (the mono edition's output 1) repeats output 0. Also host control routing,
// output meters and clip state, latency, sample rate, and the settings chunk under the type ID.
//
// Statuses: 0 for success, else the library's code (pluginlib/Status.h).
// Threads: RenderAudio on the host's real-time thread; GetValueFromProcessor from the
// editor's idle; everything else from the library's host calls, inside the host's critical
// section. Values crossing to the real-time thread (parameters, peaks) have one writer each.
class CTemplateNoUIProcessRTAS : public CTemplateNoUIProcess,
                                 public CEffectProcessRTAS,
                                 public PlugIn::PlugIn_PlugInProcessor
{
public:
    // [main thread] may allocate (the processors' buffers); throws on failure.
    CTemplateNoUIProcessRTAS();
    ~CTemplateNoUIProcessRTAS() override;

    // [main thread] never allocates. Routes the current value of host control `index` to the
    // processors as a plain value: controls 1 to 10 reach every processor as parameters 0 to
    // 9; then each microphone's pair of gains its own processor as 10 and 11 (stereo: 11 and
    // 12 the left one, 13 and 14 the right one; mono: 11 and 12 the one processor).
    void UpdateControlValueInAlgorithm(int32_t index) override;

    // [main thread] The settings chunk (Edition::kSettingsChunkID): each answers 0 for it.
    // Every other chunk ID goes to the library's control-state handling.
    int32_t GetChunkSize(uint32_t chunkID, int32_t* size) override;
    // Writes the size and the words the processors hold, one per parameter (stereo: fourteen,
    // mono: twelve).
    int32_t GetChunk(uint32_t chunkID, SFicPlugInChunk* chunk) override;
    // Hands the stored words to the processors (NaN as the default, others clamped to the
    // range); the host controls keep their values. A record shorter than the settings chunk
    // is refused with kPlugInChunkRefused and changes nothing.
    int32_t SetChunk(uint32_t chunkID, SFicPlugInChunk* chunk) override;

    // [main thread] The first processor's latency: 8192 samples at any rate. Answers 0.
    int32_t GetDelaySamplesLong(int32_t* samples) override;
    // [main thread] Passes the rate to every processor, which return to their defaults, then
    // applies every host control's current value again, so processors and host agree.
    // Answers 0.
    int32_t SetSampleRate(int32_t rate) override;
    // [main thread] The meter poll (OutputMeters::poll) over the outputs; sets the process's
    // clip flag when one clips (the library clears it). The library passes null arrays.
    void GetMetersFromDSPorRTAS(int32_t* values, bool* clipped) override;
    // [audio thread] never allocates, takes no lock. One block of `frames` samples; the
    // processors' results are 8192 samples late. A count of 0 or less does nothing. The host's
    // arrays hold Edition::kInputChannels inputs and GetNumOutputs() outputs.
    void RenderAudio(float** inputs, float** outputs, int32_t frames) override;

    // [user-interface thread] For kPeakValuesId: every processor's PeakValues in microphone
    // order (stereo: left, then right), into exactly the Edition::kLevelBlockSize bytes at
    // `out`, read and reset. Any other id leaves `out` untouched.
    void GetValueFromProcessor(int32_t id, void* out) override;

private:
    // Plain value `value` of table parameter `parameter` to the processors that take it.
    void route(int32_t parameter, float value);

    OutputMeters meters; // blockPeak and meterHold of every output
    std::unique_ptr<PlugIn::PlugIn_Processor> processors[Edition::kProcessorCount];
    float* inChannels[2] = {};    // inBuf's channel array: omni, figure-eight
    PlugIn::AudioBuffer inBuf{};  // rewritten for every processor call
    PlugIn::AudioBuffer outBuf{}; // points into the host's output array during a call
};

// The library's process creator for the edition's effect type: a new process, as the library
// keeps it. [main thread] may allocate; a failure throws to the library.
CEffectProcess* NewTemplateProcessRTAS();
