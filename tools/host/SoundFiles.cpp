#include "SoundFiles.h"

#include "HostError.h"

#include <cstdio>
#include <cstring>

// Why the last sf_open failed. For a header that parsed but gave values it cannot use,
// libsndfile says only "SF_INFO struct incomplete."; its log of that open holds the values, in
// a block of lines such as " Sample rate :   0".
std::string soundOpenFailure()
{
    std::string log(16384, '\0');
    sf_command(nullptr, SFC_GET_LOG_INFO, log.data(), int(log.size()));
    log.resize(std::strlen(log.c_str()));
    const auto logged = [&](const std::string& field, long& value) {
        const std::string label = "\n " + field + " :";
        const auto at = log.rfind(label);
        return at != std::string::npos &&
               std::sscanf(log.c_str() + at + label.size(), "%ld", &value) == 1;
    };
    long rate = 0;
    long channels = 0;
    if (logged("Sample rate", rate) && rate < 1) {
        return "the file gives a sample rate of " + std::to_string(rate);
    }
    if (logged("Channels   ", channels) && channels < 1) {
        return "the file gives " + std::to_string(channels) + " channels";
    }
    return sf_strerror(nullptr);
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
