/*
 * Feeds the looped input through the plug-in for the audio thread and hands the result to the main
 * thread for recording. fill cuts each request into blocks, renders them and copies them to a ring
 * buffer, which drainRecording empties into a file. The two threads share only the ring and atomic
 * counters. All buffers are sized in the constructor so that fill need not allocate.
 */
#include "PlaybackEngine.h"

#include "AllocationWatch.h"

#include <algorithm>
#include <cstring>

// `this->input` is needed because the parameter of the same name has been moved from by then; it
// also requires `input` to be declared before `frames`.
PlaybackEngine::PlaybackEngine(HostInstance& instance, const PlugInTypeInfo& type,
                               std::vector<float> input, int32_t sampleRate, int32_t recordSeconds)
    : renderer(instance, type, kLargestBlock), input(std::move(input)),
      frames(int64_t(this->input.size()) / std::max(type.numInputs, 1)), rate(sampleRate),
      inBlock(size_t(kLargestBlock) * size_t(type.numInputs)),
      ring(size_t(recordSeconds) * size_t(sampleRate) * size_t(type.numOutputs)),
      ringFrames(int64_t(recordSeconds) * sampleRate)
{}

void PlaybackEngine::fill(float* out, int64_t count, bool underrunBefore) noexcept
{
    const AllocationWatch watch;
    if (underrunBefore) {
        underrunCount.fetch_add(1, std::memory_order_relaxed);
    }
    const auto ins = size_t(renderer.inputs());
    const auto outs = size_t(renderer.outputs());
    for (int64_t done = 0; done < count;) {
        // A block ends where the device's buffer or the plug-in's largest block does; the
        // input wraps round inside it.
        const auto block = int32_t(std::min<int64_t>(count - done, kLargestBlock));
        for (int32_t t = 0; t < block;) {
            // With 1000 input frames, position 900 and a block of 256, the first run copies 100
            // frames and the second 156 from the start.
            const auto run = int32_t(std::min<int64_t>(block - t, frames - position));
            std::memcpy(inBlock.data() + size_t(t) * ins, input.data() + size_t(position) * ins,
                        size_t(run) * ins * sizeof(float));
            t += run;
            position = (position + run) % frames;
        }
        float* block0 = out + size_t(done) * outs;
        try {
            renderer.render(inBlock.data(), block0, block);
        } catch (...) {
            std::fill(block0, block0 + size_t(block) * outs, 0.0f);
            refused.fetch_add(1, std::memory_order_relaxed);
        }
        if (ringFrames > 0) {
            const int64_t head = written.load(std::memory_order_relaxed);
            // Both counters only grow, so their difference is the number of frames not yet
            // drained. When room is short, the newest frames are dropped and counted as lost, and
            // undrained ones are never overwritten.
            const int64_t room = ringFrames - (head - drained.load(std::memory_order_acquire));
            const int64_t keep = std::min<int64_t>(block, room);
            for (int64_t t = 0; t < keep; ++t) {
                std::memcpy(ring.data() + size_t((head + t) % ringFrames) * outs,
                            block0 + size_t(t) * outs, outs * sizeof(float));
            }
            // Release order publishes the samples before the count that announces them;
            // drainRecording loads it with acquire.
            written.store(head + keep, std::memory_order_release);
            lost.fetch_add(block - keep, std::memory_order_relaxed);
        }
        done += block;
        played.fetch_add(block, std::memory_order_release);
    }
    allocations.fetch_add(watch.count(), std::memory_order_relaxed);
}

void PlaybackEngine::drainRecording(SoundWriter& writer)
{
    const int64_t head = written.load(std::memory_order_acquire);
    int64_t tail = drained.load(std::memory_order_relaxed);
    while (tail < head) {
        const int64_t at = tail % ringFrames;
        // Stops at the end of the ring, so wrapped data takes two writes. Without a recording head
        // stays 0 and the modulo by ringFrames is never reached.
        const int64_t run = std::min(head - tail, ringFrames - at);
        writer.write(ring.data() + size_t(at) * size_t(renderer.outputs()), run);
        tail += run;
    }
    drained.store(tail, std::memory_order_release);
}
