// capsule-render: feeds a two-channel capsule recording (channel 1 omni, channel 2
// figure-eight) through one signal processor with the given parameter values and writes the
// processed microphone as a mono 32-bit float file, followed by the latency and the peaks.
//
//   capsule-render INPUT OUTPUT [--set INDEX=VALUE]... [--block N]
//
// The output runs for the input's length plus the processor's latency, so nothing of the
// result is cut off; its first 8192 samples are the latency's silence.

#include "core/ParameterTable.h"
#include "core/PlugIn_Processor.h"
#include "core/ValueHelpers.h"

#include <CLI/CLI.hpp>
#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Setting
{
    int32_t index;
    float value;
};

// "INDEX=VALUE", with the index one of the processor's parameters and the value within the
// parameter's range.
Setting parseSetting(const std::string& text)
{
    const auto equals = text.find('=');
    if (equals == std::string::npos) {
        throw std::runtime_error("--set wants INDEX=VALUE, got '" + text + "'");
    }
    size_t used = 0;
    int index = -1;
    double value = 0.0;
    try {
        index = std::stoi(text.substr(0, equals), &used);
        if (used != equals) {
            throw std::invalid_argument("index");
        }
        const std::string valueText = text.substr(equals + 1);
        value = std::stod(valueText, &used);
        if (used != valueText.size()) {
            throw std::invalid_argument("value");
        }
    } catch (const std::logic_error&) {
        throw std::runtime_error("--set wants INDEX=VALUE with two numbers, got '" + text + "'");
    }
    if (index < 0 || index >= PlugIn::PlugIn_Processor::kParameterCount) {
        throw std::runtime_error("parameter index " + std::to_string(index) +
                                 " is not one of the processor's, 0 to 11");
    }
    const double low = getParameterMinValue(index);
    const double high = getParameterMaxValue(index);
    if (!(value >= low && value <= high)) {
        char range[64];
        std::snprintf(range, sizeof range, "%g to %g", low, high);
        throw std::runtime_error(std::string("value for \"") + getParameterName(index) +
                                 "\" must lie in " + range);
    }
    return {index, static_cast<float>(value)};
}

struct SoundFile
{
    explicit SoundFile(SNDFILE* file) : file(file) {}
    ~SoundFile() { sf_close(file); }
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;
    SNDFILE* file;
};

std::string describeLevel(float peak)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.6g (%.2f dB)", peak, ratio2db(peak));
    return text;
}

int render(const std::string& inputPath, const std::string& outputPath,
           const std::vector<Setting>& settings, int32_t block)
{
    SF_INFO inputInfo{};
    SNDFILE* input = sf_open(inputPath.c_str(), SFM_READ, &inputInfo);
    if (input == nullptr) {
        throw std::runtime_error("cannot read '" + inputPath + "': " + sf_strerror(nullptr));
    }
    SoundFile inputFile(input);
    if (inputInfo.channels != 2) {
        throw std::runtime_error("'" + inputPath + "' has " + std::to_string(inputInfo.channels) +
                                 " channels; it must have two: omni, then figure-eight");
    }
    const int64_t inputFrames = inputInfo.frames;
    const int64_t latency = PlugIn::PlugIn_Processor::kFrameLength;
    const int64_t total = inputFrames + latency;

    std::vector<float> interleaved(static_cast<size_t>(inputFrames) * 2);
    if (sf_readf_float(input, interleaved.data(), inputFrames) != inputFrames) {
        throw std::runtime_error("cannot read all of '" + inputPath + "'");
    }
    // The capsules, padded with the latency's worth of silence to flush the result out.
    std::vector<float> omni(static_cast<size_t>(total), 0.0f);
    std::vector<float> eight(static_cast<size_t>(total), 0.0f);
    for (int64_t t = 0; t < inputFrames; ++t) {
        omni[static_cast<size_t>(t)] = interleaved[static_cast<size_t>(2 * t)];
        eight[static_cast<size_t>(t)] = interleaved[static_cast<size_t>(2 * t + 1)];
    }

    PlugIn::PlugIn_Processor processor(nullptr);
    processor.setSampleRate(inputInfo.samplerate);
    for (const Setting& setting : settings) {
        processor.UpdateParameter(static_cast<uint32_t>(setting.index), setting.value);
    }

    std::vector<float> result(static_cast<size_t>(total), 0.0f);
    for (int64_t start = 0; start < total; start += block) {
        const auto count = static_cast<int32_t>(std::min<int64_t>(block, total - start));
        float* in[2] = {omni.data() + start, eight.data() + start};
        float* out[1] = {result.data() + start};
        processor.Process(PlugIn::AudioBuffer{2, in}, PlugIn::AudioBuffer{1, out}, count);
    }
    PeakValues peaks{};
    processor.getValue(kPeakValuesId, &peaks);

    SF_INFO outputInfo{};
    outputInfo.samplerate = inputInfo.samplerate;
    outputInfo.channels = 1;
    outputInfo.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* output = sf_open(outputPath.c_str(), SFM_WRITE, &outputInfo);
    if (output == nullptr) {
        throw std::runtime_error("cannot write '" + outputPath + "': " + sf_strerror(nullptr));
    }
    SoundFile outputFile(output);
    if (sf_writef_float(output, result.data(), total) != total) {
        throw std::runtime_error("cannot write all of '" + outputPath +
                                 "': " + sf_strerror(output));
    }

    std::printf("wrote %lld samples at %d Hz to %s\n", static_cast<long long>(total),
                inputInfo.samplerate, outputPath.c_str());
    std::printf("latency: %.0f samples (%.2f ms)\n", processor.GetLatencySamples(),
                processor.GetLatencySamples() * 1000.0 / inputInfo.samplerate);
    std::printf("peak omni: %s\n", describeLevel(peaks.omni).c_str());
    std::printf("peak eight: %s\n", describeLevel(peaks.eight).c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Renders a two-channel capsule recording (omni, figure-eight) through one "
                 "Tessavine signal processor."};
    std::string inputPath;
    std::string outputPath;
    std::vector<std::string> settingTexts;
    int32_t block = 512;
    app.add_option("input", inputPath, "two-channel sound file: omni, then figure-eight")
        ->required();
    app.add_option("output", outputPath, "mono 32-bit float WAV file to write")->required();
    app.add_option("-s,--set", settingTexts,
                   "INDEX=VALUE: a plain parameter value, index 0 to 11 (repeatable; "
                   "applied in order after the defaults)");
    app.add_option("-b,--block", block, "samples per processing call")
        ->check(CLI::Range(1, 1 << 20));
    CLI11_PARSE(app, argc, argv);

    try {
        std::vector<Setting> settings;
        for (const std::string& text : settingTexts) {
            settings.push_back(parseSetting(text));
        }
        return render(inputPath, outputPath, settings, block);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "capsule-render: %s\n", error.what());
        return 1;
    }
}
