// capsule-render: feeds a two-channel capsule recording (channel 1 omni, channel 2
// figure-eight) through one signal processor with the given parameter values and writes the
// processed microphone as a mono 32-bit float file, followed by the latency and the peaks.
//
//   capsule-render INPUT OUTPUT [--set NAME=VALUE]... [--block N]
//   capsule-render --controls
//
// Controls are named and numbered as the test host names and numbers the mono bundle's (one
// microphone): "Low Type" is 1, "Mic Eight Gain" 12; list choices go by name or number.
//
// The output runs for the input's length plus the processor's latency, so nothing of the
// result is cut off; its first 8192 samples are the latency's silence.

#include "ControlCatalog.h"

#include "core/MicrophoneFile.h"
#include "core/ParameterTable.h"
#include "core/PlugIn_Processor.h"
#include "core/ValueHelpers.h"

#include <CLI/CLI.hpp>
#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr const char kListCommand[] = "capsule-render --controls";

struct Setting
{
    int32_t index; // the processor's parameter: control number - 1
    float value;
};

// The processor's controls, the models named from the data file in this program's bundle.
std::vector<ControlDescription> processorControls()
{
    std::vector<std::string> names;
    for (int32_t index = 0; index < PlugIn::PlugIn_Processor::kParameterCount; ++index) {
        names.push_back(getParameterName(index));
    }
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    const auto data = self.parent_path().parent_path() / "Resources" / kMicrophoneDataFileName;
    return describeControls(names, error ? MicrophoneModels{} : readMicrophoneModels(data));
}

// "NAME=VALUE" or "NUMBER=VALUE", a plain value or a choice's name within the control's range.
Setting parseSetting(const std::vector<ControlDescription>& controls, const std::string& text)
{
    const auto equals = text.find('=');
    if (equals == std::string::npos) {
        throw std::runtime_error("--set wants NAME=VALUE, got '" + text + "'");
    }
    const ControlDescription& control = findControl(controls, text.substr(0, equals), kListCommand);
    return {control.number - 1, float(parsePlainValue(control, text.substr(equals + 1)))};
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
    bool list = false;
    app.add_option("input", inputPath, "two-channel sound file: omni, then figure-eight");
    app.add_option("output", outputPath, "mono 32-bit float WAV file to write");
    app.add_option("-s,--set", settingTexts,
                   "NAME=VALUE or NUMBER=VALUE: a plain value or a choice's name, controls "
                   "numbered from 1 as --controls lists them (repeatable; applied in order after "
                   "the defaults)");
    app.add_option("-b,--block", block, "samples per processing call")
        ->check(CLI::Range(1, 1 << 20));
    app.add_flag("--controls", list, "list the controls: number, name, range, choices");
    CLI11_PARSE(app, argc, argv);

    try {
        const std::vector<ControlDescription> controls = processorControls();
        if (list) {
            std::printf("%s", controlTable(controls).c_str());
            return 0;
        }
        if (inputPath.empty() || outputPath.empty()) {
            throw std::runtime_error("input and output are required (or --controls)");
        }
        std::vector<Setting> settings;
        for (const std::string& text : settingTexts) {
            settings.push_back(parseSetting(controls, text));
        }
        return render(inputPath, outputPath, settings, block);
    } catch (const PlainValueError& error) {
        std::fprintf(stderr, "capsule-render: %s\n", error.message().c_str());
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "capsule-render: %s\n", error.what());
        return 1;
    }
}
