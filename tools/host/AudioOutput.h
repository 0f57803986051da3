#pragma once

#include "PlaybackEngine.h"

#include <memory>
#include <string>

// What asks live play for audio: a real audio device through RtAudio, or, without one, a
// thread of our own that keeps the same clock. Either calls the engine's `fill` from its own
// thread, block after block, from the start until it is destroyed.
class AudioOutput
{
public:
    virtual ~AudioOutput() = default;
    // "JACK, device 'system', 256-frame buffers", for the report.
    virtual std::string description() const = 0;
};

// [main thread] Opens the device named `device` (empty: the default output) of the RtAudio
// API named `api` (empty: the first that has a device, in RtAudio's order) at the engine's
// rate, asking for `bufferFrames`-frame buffers, and starts it. Throws HostError with one line
// when there is no such API, no output device, or the device refuses the stream.
std::unique_ptr<AudioOutput> openAudioDevice(PlaybackEngine& engine, const std::string& api,
                                             const std::string& device, int32_t bufferFrames);

// [main thread] Plays into nothing on a thread of its own, `bufferFrames` frames at a time at
// the engine's rate, as a device would.
std::unique_ptr<AudioOutput> startSilentClock(PlaybackEngine& engine, int32_t bufferFrames);
