/*
 * Plays a recording in a loop through the plug-in while its editor is open in a window. runPlay
 * checks the options, loads the plug-in, applies the starting settings and reads the whole input
 * into memory for a PlaybackEngine, which an audio device or a silent clock then drives. Meanwhile
 * the main loop handles window events, applies automation for the frames already played, runs the
 * editor and drains the recording buffer. The frame counter of the engine is the link between the
 * two sides. Audio has to stop before the last drain, and the output files are committed only
 * after the check for lost frames.
 */
#include "PlayCommand.h"

#include "AudioOutput.h"
#include "Automation.h"
#include "CapsuleInputs.h"
#include "EditorSession.h"
#include "HostError.h"
#include "HostInstance.h"
#include "LiveWindow.h"
#include "LoadedPlugIn.h"
#include "PendingFile.h"
#include "PlaybackEngine.h"
#include "PrintableText.h"
#include "SoundFiles.h"
#include "StartingSettings.h"
#include "StateChunk.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>

namespace {

// Live play loads the whole recording; ten minutes of four channels at 96 kHz is 920 MB.
constexpr int64_t kLongestInput = int64_t(10) * 60 * 96000;
// How long the window waits for input between two rounds of idle and drawing.
constexpr int kPollMs = 5;
// Played audio the recording buffer holds between two drains.
constexpr int32_t kRecordSeconds = 4;

// Written by the signal handler and polled by the main loop. A volatile sig_atomic_t is what the
// language lets a handler write, so the handler does nothing but set it, and the shutdown work
// runs on the main thread.
volatile std::sig_atomic_t interrupted = 0;

void interrupt(int)
{
    interrupted = 1;
}

// The whole recording, interleaved, for the audio thread to play from memory.
std::vector<float> wholeInput(CapsuleInputs& reader, const std::string& name, int32_t inputs)
{
    if (reader.frames() <= 0) {
        throw HostError("'" + name + "' holds no audio to play");
    }
    if (reader.frames() > kLongestInput) {
        throw HostError("'" + name + "' is longer than live play takes (10 minutes at 96 kHz)");
    }
    const auto frames = size_t(reader.frames());
    std::vector<std::vector<float>> planar(size_t(inputs), std::vector<float>(frames, 0.0f));
    reader.read(planar, 0, reader.frames());
    std::vector<float> samples(frames * size_t(inputs));
    for (size_t t = 0; t < frames; ++t) {
        for (size_t c = 0; c < size_t(inputs); ++c) {
            // Frame by frame, channel by channel: with two inputs, frame 3 of channel 1 lands at
            // index 3 * 2 + 1 = 7. The engine copies runs of whole frames and depends on this
            // layout.
            samples[t * size_t(inputs) + c] = planar[c][t];
        }
    }
    return samples;
}

// Applies the automation events whose frames the audio has passed since the last call; the
// recording plays round and round, and so does its automation.
class LoopedAutomation
{
public:
    LoopedAutomation(HostInstance& instance, std::vector<AutomationEvent> events, int64_t length)
        : instance(instance), events(std::move(events)), length(length)
    {}

    // Walks from the last applied frame up to `played`, one pass of the recording at a time, so a
    // call that spans the loop point handles both sides of it. With a length of 100, applied at 90
    // and played at 120, the first round covers frames 90 to 99 and the second, with start at 100,
    // frames 0 to 19. The length is above zero here because wholeInput refuses an empty recording
    // before playback starts.
    void catchUp(int64_t played)
    {
        while (applied < played) {
            const int64_t start = applied / length * length;
            const int64_t end = std::min(played, start + length);
            for (const AutomationEvent& e : events) {
                // Half-open on purpose: an event on the boundary between two calls fires once, in
                // the later one. An event at or past the recording's length never matches.
                if (e.frame >= applied - start && e.frame < end - start) {
                    instance.setControlValue(e.change.index, e.change.hostValue);
                }
            }
            applied = end;
        }
    }

private:
    HostInstance& instance;
    std::vector<AutomationEvent> events;
    int64_t length;
    int64_t applied = 0;
};

} // namespace

// The options are bound by reference and filled in when the command line is parsed, so `options`
// has to outlive the parsing. The defaults are the initial values in PlayOptions.
CLI::App* addPlayCommand(CLI::App& app, PlayOptions& options)
{
    CLI::App* play =
        app.add_subcommand("play", "Play a recording live through the plug-in, in its window");
    play->add_option("BUNDLE", options.bundle, "The plug-in bundle directory")->required();
    play->add_option("IN", options.input, "Input sound file, one channel per input")->required();
    play->add_option("--automation", options.automation,
                     "Host automation: lines 'seconds,control name,plain value', every pass");
    play->add_option("--load-state", options.loadState,
                     "Restore a saved chunk record before --set");
    play->add_option("--save-state", options.saveState,
                     "Save the state chunk record when the window closes");
    play->add_option("--output", options.output, "Record what was played to this sound file");
    play->add_option("--seconds", options.seconds, "End after this many seconds of audio");
    play->add_flag("--no-audio", options.noAudio, "Run the audio clock without an audio device");
    play->add_option("--audio-api", options.audioApi,
                     "RtAudio API: jack, alsa, pulse (default: the first with a device)");
    play->add_option("--device", options.device, "Audio output device by name");
    play->add_option("--buffer", options.buffer, "Frames per audio buffer (16 to 4096)")
        ->capture_default_str();
    play->add_option("--window", options.window,
                     "Host window size WIDTHxHEIGHT, at least the plug-in's (780x402)");
    return play;
}

void runPlay(const PlayOptions& options)
{
    if (options.buffer < 16 || options.buffer > 4096) {
        throw HostError("--buffer takes 16 to 4096 frames");
    }
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(options.seconds >= 0) || options.seconds > 86400) {
        throw HostError("--seconds takes 0 (until the window closes) to 86400");
    }
    std::optional<PendingFile> recording;
    if (!options.output.empty()) {
        recording.emplace(options.output);
    }
    std::optional<PendingFile> state;
    if (!options.saveState.empty()) {
        state.emplace(options.saveState);
    }
    LoadedPlugIn plugIn(options.bundle);
    const PlugInTypeInfo& type = plugIn.type();
    CapsuleInputs reader({options.input}, "", type.numInputs);
    const int32_t rate = reader.sampleRate();

    // The instance refers to the loaded plug-in and the engine to the instance, so the order of
    // these locals also matters at the end: they are destroyed in reverse.
    HostInstance instance(plugIn, /*tokenTask=*/true);
    instance.setSampleRate(rate);
    applyStartingSettings(instance, options.loadState, options.settings);
    // Built after the starting settings, and given the sample rate because events are kept as
    // frame numbers, not seconds.
    LoopedAutomation automation(instance,
                                options.automation.empty()
                                    ? std::vector<AutomationEvent>{}
                                    : readAutomation(options.automation, instance, rate),
                                reader.frames());
    int32_t width = 0;
    int32_t height = 0;
    viewSize(instance, width, height);
    if (!options.window.empty()) {
        parseWindowSize(options.window, width, height);
    }

    // Without a recording the buffer length is 0, which makes the engine skip its ring altogether.
    PlaybackEngine engine(instance, type, wholeInput(reader, options.input, type.numInputs), rate,
                          recording ? kRecordSeconds : 0);
    std::optional<SoundWriter> writer;
    if (recording) {
        writer.emplace(recording->path(), options.output, rate, type.numOutputs,
                       SF_FORMAT_WAV | SF_FORMAT_FLOAT);
    }

    std::string audioText;
    int64_t played = 0;
    {
        EditorSession session(instance, width, height);
        instance.idle();
        session.paintInvalid();
        LiveWindow window(session, std::string(type.typeNames) + " - tessavine-host play");
        // Declared after the session and the window, so that if anything below throws, the audio
        // is torn down first, while the engine it calls is still alive.
        std::unique_ptr<AudioOutput> audio =
            options.noAudio
                ? startSilentClock(engine, options.buffer)
                : openAudioDevice(engine, options.audioApi, options.device, options.buffer);
        audioText = audio->description();
        std::printf("playing '%s' through %s (%s); Escape or closing the window ends\n",
                    printableText(options.input).c_str(), type.typeNames, audioText.c_str());
        std::fflush(stdout);

        // Cleared just before the handler goes in, so an old interrupt cannot end this run at
        // once. The previous handler comes back after the loop.
        interrupted = 0;
        const auto previous = std::signal(SIGINT, interrupt);
        // The limit counts frames the engine has played, not time on the wall clock; 0 means no
        // limit.
        const auto end = int64_t(options.seconds * rate);
        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        while (window.handleEvents(kPollMs) && !interrupted &&
               (end == 0 || engine.framesPlayed() < end)) {
            automation.catchUp(engine.framesPlayed());
            const auto now = Clock::now();
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - last);
            // Advances by the whole milliseconds handed to the session rather than to `now`, so
            // the remainder carries over. If 5.7 ms have passed, the session runs for 5 and the
            // other 0.7 count towards the next round; otherwise its clock would fall behind a
            // little each time.
            last += ms;
            session.runFor(uint32_t(ms.count()));
            if (writer) {
                engine.drainRecording(*writer);
            }
        }
        std::signal(SIGINT, previous);
        played = engine.framesPlayed();
        // The device stops before the rest of the recording is taken.
        audio.reset();
        // Takes the frames played since the last round of the loop. With the audio stopped,
        // nothing is added behind this drain.
        if (writer) {
            engine.drainRecording(*writer);
        }
        // The chunk is taken after the audio has stopped, so it holds the settings as playback
        // left them, edits and automation included.
        if (state) {
            state->write(instance.chunk(stateChunkID(instance)));
        }
    }
    // A recording with a gap counts as a failure: throwing here, before both commits, leaves the
    // state file uncommitted as well.
    if (engine.lostFrames() > 0) {
        throw HostError("the recording lost " + std::to_string(engine.lostFrames()) +
                        " frames: the window could not keep up");
    }
    if (writer) {
        writer->close();
        recording->commit();
    }
    if (state) {
        state->commit();
    }
    std::printf("played %lld frames (%.2f s) at %d Hz; underruns: %lld; blocks refused: %lld; "
                "allocations on the audio thread: %lld\n",
                static_cast<long long>(played), double(played) / rate, rate,
                static_cast<long long>(engine.underruns()),
                static_cast<long long>(engine.refusedBlocks()),
                static_cast<long long>(engine.audioAllocations()));
}
