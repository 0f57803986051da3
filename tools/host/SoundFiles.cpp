#include "SoundFiles.h"

#include "HostError.h"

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
