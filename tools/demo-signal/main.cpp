// demo-signal: makes the demo's capsule recording and measures what a rendering did to it.
//
//   demo-signal make DIR [--seconds S] [--rate R]
//       DIR/capsules.wav: both sources and the room noise, the recording to listen to;
//       DIR/front.wav, DIR/rear.wav: each source alone, without noise, for measuring.
//       Four channels each: left omni, right omni, left figure-eight, right figure-eight.
//       DIR/mono/: the same three files of the left microphone alone, for the mono edition:
//       two channels each, omni and figure-eight.
//   demo-signal measure SOURCE IN.wav OUT.wav
//       How much the source's tones changed from the omni capsules of IN.wav (channels 1
//       and 2; of a two-channel file, channel 1) to the outputs of OUT.wav (channels 1 and 2;
//       for a two-channel IN.wav, channel 1), rendered with latency compensation, in dB per
//       tone, every microphone together.

#include "DemoScene.h"

#include <CLI/CLI.hpp>
#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

void writeWav(const std::string& path, int32_t rate, const std::vector<float>& frames,
              int32_t channels = demo::kChannels)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        throw std::runtime_error("cannot write '" + path + "': " + sf_strerror(nullptr));
    }
    const auto count = sf_count_t(frames.size() / size_t(channels));
    const bool written = sf_writef_float(file, frames.data(), count) == count;
    if (sf_close(file) != 0 || !written) {
        throw std::runtime_error("cannot write '" + path + "'");
    }
}

struct Sound
{
    int32_t rate = 0;
    int32_t channels = 0;
    std::vector<float> frames;
};

Sound readWav(const std::string& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        throw std::runtime_error("cannot read '" + path + "': " + sf_strerror(nullptr));
    }
    Sound sound{info.samplerate, info.channels,
                std::vector<float>(size_t(info.frames) * size_t(info.channels))};
    const bool read = sf_readf_float(file, sound.frames.data(), info.frames) == info.frames;
    sf_close(file);
    if (!read || info.channels < 2) {
        throw std::runtime_error("'" + path + "' is not a sound file of two or more channels");
    }
    return sound;
}

// The left microphone of a recording: its omni (channel 0) and figure-eight (channel 2).
std::vector<float> leftMicrophone(const std::vector<float>& frames)
{
    std::vector<float> left;
    for (size_t t = 0; t + demo::kChannels <= frames.size(); t += demo::kChannels) {
        left.push_back(frames[t]);
        left.push_back(frames[t + 2]);
    }
    return left;
}

void make(const std::string& folder, double seconds, int32_t rate)
{
    const auto frames = int64_t(std::llround(seconds * rate));
    std::filesystem::create_directories(folder + "/mono");
    const auto write = [&](const std::string& name, const std::vector<float>& recording) {
        writeWav(folder + "/" + name + ".wav", rate, recording);
        writeWav(folder + "/mono/" + name + ".wav", rate, leftMicrophone(recording), 2);
    };
    write("capsules", demo::capsules(rate, frames, nullptr, true));
    for (const demo::Source& source : demo::sources()) {
        write(source.name, demo::capsules(rate, frames, &source, false));
    }
}

void measure(const std::string& sourceName, const std::string& inPath, const std::string& outPath)
{
    const demo::Source& source = demo::sourceNamed(sourceName);
    const Sound in = readWav(inPath);
    const Sound out = readWav(outPath);
    const int64_t frames = int64_t(in.frames.size()) / in.channels;
    if (out.rate != in.rate || int64_t(out.frames.size()) / out.channels != frames) {
        throw std::runtime_error("'" + outPath + "' does not line up with '" + inPath + "'");
    }
    // The steady middle: away from the fades at both ends.
    const int64_t from = frames / 6;
    const int64_t to = frames - frames / 6;
    std::printf("%s source:", source.name);
    for (double f : source.frequencies) {
        double before = 0.0;
        double after = 0.0;
        for (int32_t mic = 0; mic < in.channels / 2; ++mic) {
            before +=
                std::pow(demo::toneAmplitude(in.frames, in.channels, mic, in.rate, f, from, to), 2);
            after += std::pow(
                demo::toneAmplitude(out.frames, out.channels, mic, out.rate, f, from, to), 2);
        }
        std::printf("  %g Hz %+.1f dB", f, 10.0 * std::log10(after / before));
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app("Makes the demo's capsule recording and measures renderings of it", "demo-signal");
    app.require_subcommand(1);
    std::string folder;
    double seconds = 3.0;
    int32_t rate = 48000;
    CLI::App* makeCommand = app.add_subcommand("make", "Write capsules.wav, front.wav, rear.wav");
    makeCommand->add_option("DIR", folder, "Folder for the files")->required();
    makeCommand->add_option("--seconds", seconds, "Length")
        ->capture_default_str()
        ->check(CLI::Range(1.0, 60.0));
    makeCommand->add_option("--rate", rate, "Sample rate")
        ->capture_default_str()
        ->check(CLI::Range(8000, 192000));

    std::string source, inPath, outPath;
    CLI::App* measureCommand =
        app.add_subcommand("measure", "The source's level change from IN to OUT, per tone");
    measureCommand->add_option("SOURCE", source, "front or rear")->required();
    measureCommand->add_option("IN", inPath, "The source's capsule file")->required();
    measureCommand->add_option("OUT", outPath, "Its rendering, latency compensated")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) {
            return app.exit(error);
        }
        std::fprintf(stderr, "demo-signal: %s\n", error.what());
        return 2;
    }
    try {
        if (makeCommand->parsed()) {
            make(folder, seconds, rate);
        } else {
            measure(source, inPath, outPath);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "demo-signal: %s\n", error.what());
        return 1;
    }
    return 0;
}
