#include "SoundFiles.h"

#include "HostError.h"

#include <cstdio>
#include <cstring>

// Why the last sf_open failed. For a header that parsed but gave values it cannot use,
// libsndfile says only "SF_INFO struct incomplete." or "Unspecified internal error."; its log
// of that open holds the values, in lines such as " Sample rate :   0".
std::string soundOpenFailure()
{
    std::string log(16384, '\0');
    sf_command(nullptr, SFC_GET_LOG_INFO, log.data(), int(log.size()));
    log.resize(std::strlen(log.c_str()));
    // The last line that starts with `label`, and the number after its colon.
    const auto logged = [&](const std::string& label, long& value) {
        const auto at = log.rfind("\n" + label);
        const auto colon = at == std::string::npos ? at : log.find(':', at);
        return colon != std::string::npos &&
               std::sscanf(log.c_str() + colon + 1, "%ld", &value) == 1;
    };
    // Only libsndfile's two catch-all answers are replaced; should its wording change, its own
    // message is given.
    const std::string said = sf_strerror(nullptr);
    long rate = 0;
    long channels = 0;
    long bits = 0;
    if (said.find("SF_INFO struct incomplete") != std::string::npos) {
        if (logged(" Sample rate ", rate) && rate < 1) {
            return "the file gives a sample rate of " + std::to_string(rate);
        }
        if (logged(" Channels ", channels) && channels < 1) {
            return "the file gives " + std::to_string(channels) + " channels";
        }
    }
    // A WAV format block's sample width that no sample format has.
    if (said.find("Unspecified internal error") != std::string::npos &&
        logged("  Bit Width ", bits)) {
        return "the file gives " + std::to_string(bits) + " bits per sample";
    }
    return said;
}

SoundWriter::SoundWriter(const std::string& path, const std::string& name, int32_t sampleRate,
                         int32_t channels, int format)
    : name(name)
{
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = format;
    file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        throw HostError("cannot write '" + name + "': " + sf_strerror(nullptr));
    }
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    // The peak chunk carries the time of writing; without it equal renders are equal files.
    sf_command(file, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
}

SoundWriter::~SoundWriter()
{
    if (file != nullptr) {
        sf_close(file);
    }
}

void SoundWriter::write(const float* interleaved, int64_t frames)
{
    if (frames > 0 && sf_writef_float(file, interleaved, frames) != frames) {
        throw HostError("cannot write '" + name + "': " + sf_strerror(file));
    }
}

void SoundWriter::close()
{
    SNDFILE* closing = file;
    file = nullptr;
    if (sf_close(closing) != 0) {
        throw HostError("cannot finish '" + name + "'");
    }
}
