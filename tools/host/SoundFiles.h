#pragma once

#include <sndfile.h>

#include <cstdint>
#include <string>
#include <vector>

// Sound files through libsndfile, read and written in interleaved blocks of floats.

class SoundReader
{
public:
    // Throws HostError when the file cannot be opened as a sound file.
    explicit SoundReader(const std::string& path);
    ~SoundReader();
    SoundReader(const SoundReader&) = delete;
    SoundReader& operator=(const SoundReader&) = delete;

    const SF_INFO& info() const { return fileInfo; }
    // Reads up to `frames` frames into `interleaved`; past the end it fills with silence.
    // Throws HostError on a read error.
    void read(float* interleaved, int64_t frames);

private:
    std::string path;
    SF_INFO fileInfo{};
    SNDFILE* file = nullptr;
    int64_t remaining = 0;
};

class SoundWriter
{
public:
    // A file with the given rate, channel count and libsndfile format (container and sample
    // format; a sample format the container cannot hold falls back to 32-bit float WAV).
    // Samples beyond full scale are clipped for integer formats. The same samples always make
    // the same file. `name` is the file as messages
    // call it. Throws HostError.
    SoundWriter(const std::string& path, const std::string& name, int32_t sampleRate,
                int32_t channels, int format);
    // Closes the file; a failure to finish it shows only in `close`.
    ~SoundWriter();
    SoundWriter(const SoundWriter&) = delete;
    SoundWriter& operator=(const SoundWriter&) = delete;

    void write(const float* interleaved, int64_t frames);
    // Finishes the file; throws HostError when that fails.
    void close();

private:
    std::string name;
    SNDFILE* file = nullptr;
};
