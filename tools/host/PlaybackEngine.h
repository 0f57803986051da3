#pragma once

#include "HostInstance.h"
#include "InterleavedRenderer.h"
#include "SoundFiles.h"

#include <atomic>
#include <cstdint>
#include <vector>

// Live play's audio: the whole recording in memory, played round and round through the
// plug-in, block by block as the audio device asks, and what was played kept for a recording.
// The device's thread calls `fill`; the main thread reads the counters and drains the
// recording. Nothing on the audio side allocates, locks or touches a file.
class PlaybackEngine
{
public:
    // [main thread] `input`: frames x the plug-in's inputs, interleaved, at least one frame.
    // `recordSeconds`: how much played audio the recording buffer holds between two drains
    // (0: no recording).
    PlaybackEngine(HostInstance& instance, const PlugInTypeInfo& type, std::vector<float> input,
                   int32_t sampleRate, int32_t recordSeconds);

    int32_t outputs() const { return renderer.outputs(); }
    int32_t sampleRate() const { return rate; }
    int64_t inputFrames() const { return frames; }

    // [audio thread] Never allocates, takes no lock, throws nothing. Plays the next `count`
    // frames into `out` (count x outputs(), interleaved); a device that reports an underrun
    // before this block says so. A block the plug-in refuses plays as silence and is counted.
    void fill(float* out, int64_t count, bool underrunBefore) noexcept;

    // [any thread] Frames played so far, underruns the device reported, blocks refused,
    // frames the recording lost because it was not drained in time.
    int64_t framesPlayed() const { return played.load(std::memory_order_acquire); }
    int64_t underruns() const { return underrunCount.load(std::memory_order_relaxed); }
    int64_t refusedBlocks() const { return refused.load(std::memory_order_relaxed); }
    int64_t lostFrames() const { return lost.load(std::memory_order_relaxed); }
    // Heap allocations made inside `fill`, the plug-in's included (AllocationWatch): 0.
    int64_t audioAllocations() const { return allocations.load(std::memory_order_relaxed); }

    // [main thread] Moves what was played since the last drain to `writer`.
    void drainRecording(SoundWriter& writer);

    // The block size the plug-in is handed at most.
    static constexpr int32_t kLargestBlock = 1024;

private:
    InterleavedRenderer renderer;
    std::vector<float> input;
    int64_t frames;
    int32_t rate;
    int64_t position = 0; // [audio thread] frame of the input played next
    std::vector<float> inBlock;

    // One producer (audio), one consumer (main): frames of outputs() samples each.
    std::vector<float> ring;
    int64_t ringFrames;
    std::atomic<int64_t> written{0};
    std::atomic<int64_t> drained{0};

    std::atomic<int64_t> played{0};
    std::atomic<int64_t> underrunCount{0};
    std::atomic<int64_t> refused{0};
    std::atomic<int64_t> lost{0};
    std::atomic<int64_t> allocations{0};
};
