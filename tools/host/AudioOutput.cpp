/*
 * Plays a PlaybackEngine either through a sound device, where RtAudio's callback asks the engine
 * for each buffer, or without one, where a thread asks at the pace of the sample rate. Both
 * outputs begin pulling from the engine inside their constructors and stop in their destructors.
 * They hold it by reference, so it must be ready beforehand and outlive them. Failures to open a
 * device reach the caller as HostError.
 */
#include "AudioOutput.h"

#include "HostError.h"

#include <alsa/asoundlib.h>
#include <rtaudio/RtAudio.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// ALSA writes its own lines on standard error when it finds no card; the host says it once.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

// Lists, for the error message, the short names that chosenApi accepts, leaving out the dummy API,
// which plays nothing.
std::string apiNames()
{
    std::vector<RtAudio::Api> apis;
    RtAudio::getCompiledApi(apis);
    std::string names;
    for (RtAudio::Api api : apis) {
        if (api != RtAudio::RTAUDIO_DUMMY) {
            names += (names.empty() ? "" : ", ") + RtAudio::getApiName(api);
        }
    }
    return names;
}

class DeviceOutput : public AudioOutput
{
public:
    DeviceOutput(PlaybackEngine& engine, const std::string& apiName, const std::string& device,
                 int32_t bufferFrames)
        : engine(engine), audio(chosenApi(apiName))
    {
        audio.showWarnings(false);
        const unsigned int count = audio.getDeviceCount();
        if (count == 0) {
            throw HostError("no audio output device (RtAudio API " +
                            RtAudio::getApiName(audio.getCurrentApi()) +
                            "); --no-audio plays without one");
        }
        RtAudio::StreamParameters out;
        out.deviceId = device.empty() ? audio.getDefaultOutputDevice() : named(device, count);
        out.nChannels = unsigned(engine.outputs());
        const RtAudio::DeviceInfo info = audio.getDeviceInfo(out.deviceId);
        // A device that could not be probed has no usable channel count, so it is refused like one
        // with too few channels.
        if (!info.probed || info.outputChannels < out.nChannels) {
            throw HostError("the audio device '" + info.name + "' has no " +
                            std::to_string(out.nChannels) + " output channels");
        }
        RtAudio::StreamOptions options;
        options.streamName = "tessavine-host";
        // RtAudio may replace this with the buffer size it settles on, so the description is built
        // from it after opening.
        unsigned int frames = unsigned(bufferFrames);
        try {
            audio.openStream(&out, nullptr, RTAUDIO_FLOAT32, unsigned(engine.sampleRate()), &frames,
                             &DeviceOutput::callback, this, &options);
            // The callback can run from here on, before the constructor ends; it uses only engine,
            // which is already set.
            audio.startStream();
        } catch (const RtAudioError& error) {
            throw HostError("the audio device '" + info.name + "' refused a stream of " +
                            std::to_string(engine.sampleRate()) + " Hz: " + error.getMessage());
        }
        text = RtAudio::getApiDisplayName(audio.getCurrentApi()) + ", device '" + info.name +
               "', " + std::to_string(frames) + "-frame buffers";
    }

    ~DeviceOutput() override
    {
        // An exception leaving a destructor would end the program, so device errors stop here.
        try {
            if (audio.isStreamRunning()) {
                audio.stopStream();
            }
            if (audio.isStreamOpen()) {
                audio.closeStream();
            }
        } catch (const RtAudioError&) {
            // The device went away; nothing more to stop.
        }
    }

    std::string description() const override { return text; }

private:
    // Static because it runs while the audio member is still being initialised. UNSPECIFIED lets
    // RtAudio choose when no name is given, but as a lookup result it means the name is unknown.
    static RtAudio::Api chosenApi(const std::string& name)
    {
        if (name.empty()) {
            return RtAudio::UNSPECIFIED;
        }
        const RtAudio::Api api = RtAudio::getCompiledApiByName(name);
        if (api == RtAudio::UNSPECIFIED) {
            throw HostError("unknown audio API '" + name + "' (this build has " + apiNames() + ")");
        }
        return api;
    }

    // Takes the first probed device whose name matches exactly. A match may lack outputs, which
    // the constructor's channel check then catches; the list in the message names only devices
    // with outputs, as 'A', 'B'.
    unsigned int named(const std::string& name, unsigned int count)
    {
        std::string names;
        for (unsigned int id = 0; id < count; ++id) {
            const RtAudio::DeviceInfo info = audio.getDeviceInfo(id);
            if (info.probed && info.name == name) {
                return id;
            }
            if (info.probed && info.outputChannels > 0) {
                names += (names.empty() ? "'" : ", '") + info.name + "'";
            }
        }
        throw HostError("no audio device named '" + name + "' (output devices: " + names + ")");
    }

    // [audio thread]
    static int callback(void* out, void*, unsigned int frames, double, RtAudioStreamStatus status,
                        void* self)
    {
        auto& output = *static_cast<DeviceOutput*>(self);
        // The stream is opened without the non-interleaved flag, so out holds the channels
        // interleaved. Status is a set of bits, of which only the underflow one is passed on.
        output.engine.fill(static_cast<float*>(out), frames,
                           (status & RTAUDIO_OUTPUT_UNDERFLOW) != 0);
        // Zero keeps the stream running; other values would end it.
        return 0;
    }

    PlaybackEngine& engine;
    RtAudio audio;
    std::string text;
};

class SilentClock : public AudioOutput
{
public:
    // The buffer holds one block for all channels: 512 frames and 2 outputs make 1024 floats.
    SilentClock(PlaybackEngine& engine, int32_t bufferFrames)
        : engine(engine), frames(bufferFrames),
          buffer(size_t(bufferFrames) * size_t(engine.outputs())), thread([this] { run(); })
    {}

    ~SilentClock() override
    {
        // The thread looks at the flag once per block, so the join can wait for about one period;
        // it must finish before the buffer goes.
        stopping.store(true);
        thread.join();
    }

    std::string description() const override
    {
        return "no audio device, " + std::to_string(frames) + "-frame blocks on its own clock";
    }

private:
    // [audio thread]
    void run()
    {
        using Clock = std::chrono::steady_clock;
        // For example, 480 frames at 48000 Hz last 10 ms.
        const auto period = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(double(frames) / engine.sampleRate()));
        auto next = Clock::now();
        while (!stopping.load()) {
            engine.fill(buffer.data(), frames, false);
            // Counting from the previous deadline rather than from now keeps the time spent in
            // fill from adding up as drift. After a late block, the sleep returns at once until
            // the clock has caught up.
            next += period;
            std::this_thread::sleep_until(next);
        }
    }

    PlaybackEngine& engine;
    int32_t frames;
    std::vector<float> buffer;
    std::atomic<bool> stopping{false};
    std::thread thread; // last: it starts once the rest is made
};

} // namespace

std::unique_ptr<AudioOutput> openAudioDevice(PlaybackEngine& engine, const std::string& api,
                                             const std::string& device, int32_t bufferFrames)
{
    // The handler is set for the whole process and must be in place before RtAudio first queries
    // ALSA.
    snd_lib_error_set_handler(quietAlsa);
    try {
        return std::make_unique<DeviceOutput>(engine, api, device, bufferFrames);
    } catch (const RtAudioError& error) {
        // Catches RtAudio errors raised outside the constructor's own try, such as while querying
        // devices.
        throw HostError("audio: " + error.getMessage());
    }
}

std::unique_ptr<AudioOutput> startSilentClock(PlaybackEngine& engine, int32_t bufferFrames)
{
    return std::make_unique<SilentClock>(engine, bufferFrames);
}
