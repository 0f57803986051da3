#pragma once

#include <sndfile.h>

#include <cstdint>
#include <string>

// Sound files written through libsndfile in interleaved blocks of floats (CapsuleInputs
// reads them).

// Why the last sf_open failed, in a user's words where libsndfile's own are vague.
std::string soundOpenFailure();

class SoundWriter
{
public:
    // A file with the given rate, channel count and libsndfile format (container and sample
    // format, as outputFormat chooses it). Samples beyond full scale are clipped for integer
    // formats. The same samples always make the same file. `name` is the file as messages call
    // it. Throws HostError.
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
