/*
 * Opens the sound files, works out which file and channel feeds each plug-in input, and then
 * delivers the audio block by block. The constructor does all the checking and fills the list of
 * sources, one per input in the plug-in's order; read only follows that list. The files advance in
 * step, with one shared count of remaining frames, so each block is read from every file even if
 * none of its channels is used.
 */
#include "CapsuleInputs.h"

#include "HostError.h"
#include "SoundFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

std::string channelCount(size_t count)
{
    return std::to_string(count) + (count == 1 ? " channel" : " channels");
}

std::string quoted(const std::string& path)
{
    return "'" + path + "'";
}

// "left omni", "right figure-eight"; "omni" and "figure-eight" for one microphone.
std::vector<std::string> inputNames(int32_t inputCount)
{
    // These names serve messages only; other input counts fall back to plain numbers.
    if (inputCount == 2) {
        return {"omni", "figure-eight"};
    }
    if (inputCount == 4) {
        return {"left omni", "right omni", "left figure-eight", "right figure-eight"};
    }
    std::vector<std::string> names;
    for (int32_t i = 1; i <= inputCount; ++i) {
        names.push_back("input " + std::to_string(i));
    }
    return names;
}

} // namespace

std::string inputOrderText(int32_t inputCount)
{
    std::string text;
    const std::vector<std::string> names = inputNames(inputCount);
    for (size_t i = 0; i < names.size(); ++i) {
        text += (i ? ", " : "") + std::to_string(i + 1) + " " + names[i];
    }
    return text;
}

// Owns one libsndfile handle. If the constructor throws, the destructor does not run, so sf_close
// sees only handles that were opened.
struct CapsuleInputs::File
{
    explicit File(const std::string& path) : path(path)
    {
        // libsndfile calls a directory an unknown format and prefixes system errors oddly.
        struct stat status
        {};
        if (::stat(path.c_str(), &status) != 0) {
            throw HostError("cannot read " + quoted(path) + ": " + std::strerror(errno));
        }
        if (S_ISDIR(status.st_mode)) {
            throw HostError("cannot read " + quoted(path) + ": it is a directory");
        }
        // libsndfile wants the format field zero when it opens a file for reading, which the
        // initializer of info provides; the call then fills in rate, frames and channels.
        handle = sf_open(path.c_str(), SFM_READ, &info);
        if (handle == nullptr) {
            throw HostError("cannot read " + quoted(path) + ": " + soundOpenFailure());
        }
    }
    ~File() { sf_close(handle); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    std::string path;
    SF_INFO info{};
    SNDFILE* handle = nullptr;
};

// Needs at least one path, since the rate, length and format come from the first file. An explicit
// channel list takes precedence over the layouts that are recognised from the number of files and
// their channels.
CapsuleInputs::CapsuleInputs(const std::vector<std::string>& paths, const std::string& channels,
                             int32_t inputCount)
{
    // Each file is compared with the first as soon as it is opened, so the message names the first
    // one that differs. The first is compared with itself, which passes.
    for (const std::string& path : paths) {
        files.push_back(std::make_unique<File>(path));
        const SF_INFO& first = files.front()->info;
        const SF_INFO& info = files.back()->info;
        if (info.samplerate != first.samplerate) {
            throw HostError(quoted(path) + " is at " + std::to_string(info.samplerate) + " Hz, " +
                            quoted(paths.front()) + " at " + std::to_string(first.samplerate) +
                            " Hz: the inputs must share one rate");
        }
        if (info.frames != first.frames) {
            throw HostError(quoted(path) + " holds " + std::to_string(info.frames) + " frames, " +
                            quoted(paths.front()) + " " + std::to_string(first.frames) +
                            ": the inputs must be equally long");
        }
    }
    rate = files.front()->info.samplerate;
    length = remaining = files.front()->info.frames;
    firstFormat = files.front()->info.format;

    // Every channel of every file, counted across the files.
    std::vector<Source> all;
    // Two stereo files give channel numbers 1 and 2 to the first file, 3 and 4 to the second.
    for (size_t f = 0; f < files.size(); ++f) {
        for (int c = 0; c < files[f]->info.channels; ++c) {
            all.push_back({f, c});
        }
    }
    const std::string order = "(" + inputOrderText(inputCount) + ")";
    if (!channels.empty()) {
        std::string rest = channels;
        while (!rest.empty()) {
            const std::string item = rest.substr(0, rest.find(','));
            // An item shorter than the rest was ended by a comma, which is skipped with it: "1,3"
            // gives "1" and leaves "3". An item as long as the rest was the last.
            rest = item.size() < rest.size() ? rest.substr(item.size() + 1) : "";
            char* end = nullptr;
            const long number = std::strtol(item.c_str(), &end, 10);
            // The whole item must be a number. One too large for a long comes back from strtol as
            // the largest long and fails the upper limit.
            if (item.empty() || *end != '\0' || number < 1 || size_t(number) > all.size()) {
                throw HostError("--channels takes channel numbers 1 to " +
                                std::to_string(all.size()) + " separated by commas; got '" +
                                channels + "'");
            }
            // Numbers count from 1, the list from 0. A number may appear twice, and then one
            // channel feeds two inputs.
            sources.push_back(all[size_t(number - 1)]);
        }
        if (sources.size() != size_t(inputCount)) {
            throw HostError("--channels names " + channelCount(sources.size()) +
                            "; the plug-in takes " + std::to_string(inputCount) + " " + order);
        }
    } else if (files.size() == 1) {
        if (all.size() != size_t(inputCount)) {
            throw HostError(quoted(paths.front()) + " has " + channelCount(all.size()) +
                            "; the plug-in takes " + std::to_string(inputCount) + " " + order +
                            " (--channels picks them from more)");
        }
        sources = all;
    } else {
        // Each microphone has two capsules, so four inputs mean two microphones.
        const size_t microphones = size_t(inputCount / 2);
        const bool allMono = std::all_of(files.begin(), files.end(),
                                         [](const auto& file) { return file->info.channels == 1; });
        const bool allPairs = std::all_of(
            files.begin(), files.end(), [](const auto& file) { return file->info.channels == 2; });
        // One mono file per input: the order of the files is already the order of the inputs.
        if (allMono && files.size() == size_t(inputCount)) {
            sources = all;
        } else if (allPairs && files.size() == microphones) {
            // Per microphone (omni, figure-eight) into every omni, then every figure-eight.
            for (int capsule = 0; capsule < 2; ++capsule) {
                // With two files this yields file 0 channel 0, file 1 channel 0, file 0 channel 1,
                // file 1 channel 1, which is left omni, right omni, left figure-eight, right
                // figure-eight.
                for (size_t f = 0; f < files.size(); ++f) {
                    sources.push_back({f, capsule});
                }
            }
        } else {
            throw HostError("--inputs takes " + std::to_string(inputCount) +
                            " mono files in the plug-in's order " + order +
                            (microphones > 1 ? " or " + std::to_string(microphones) +
                                                   " two-channel files, one per microphone "
                                                   "(omni, figure-eight)"
                                             : "") +
                            "; got " + std::to_string(files.size()) + " files with " +
                            channelCount(all.size()));
        }
    }
}

// Defined here because destroying the files needs the complete File type, which the header only
// declares.
CapsuleInputs::~CapsuleInputs() = default;

// Each vector in inputs must hold at least offset + count samples, and there must be one for every
// source. count must not be negative.
void CapsuleInputs::read(std::vector<std::vector<float>>& inputs, size_t offset, int64_t count)
{
    // Past the end this becomes 0: nothing is read and the block is all silence.
    const int64_t wanted = std::clamp<int64_t>(count, 0, remaining);
    for (size_t f = 0; f < files.size(); ++f) {
        const int channelCount = files[f]->info.channels;
        // The buffer is shared by the files in turn, so a file's channels must be copied out
        // before the next file is read.
        interleaved.resize(size_t(wanted * channelCount));
        const sf_count_t got =
            wanted > 0 ? sf_readf_float(files[f]->handle, interleaved.data(), wanted) : 0;
        if (got != wanted) {
            // Without an error the file is shorter than its header says (cut, or cut meanwhile).
            const std::string why = sf_error(files[f]->handle) != SF_ERR_NO_ERROR
                                        ? sf_strerror(files[f]->handle)
                                        : "the input ended early at frame " +
                                              std::to_string(length - remaining + got) + " of " +
                                              std::to_string(length);
            throw HostError("cannot read all of " + quoted(files[f]->path) + ": " + why);
        }
        // All sources are searched for each file, because one file may feed several inputs that
        // are not next to each other.
        for (size_t input = 0; input < sources.size(); ++input) {
            if (sources[input].file != f) {
                continue;
            }
            float* to = inputs[input].data() + offset;
            for (int64_t t = 0; t < wanted; ++t) {
                // Interleaved frames: in a two-channel file, channel 1 of frame 3 is at 3 * 2 + 1
                // = 7.
                to[t] = interleaved[size_t(t * channelCount + sources[input].channel)];
            }
        }
    }
    for (auto& input : inputs) {
        // Fills what the files could not: with 1000 frames in blocks of 512, the second block
        // reads 488 and gets 24 zeros.
        std::fill(input.begin() + ptrdiff_t(offset) + wanted,
                  input.begin() + ptrdiff_t(offset) + count, 0.0f);
    }
    // Lowered once, after all the files: they share the position, and the error text above still
    // needs the old value.
    remaining -= wanted;
}
