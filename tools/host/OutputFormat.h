#pragma once

#include <string>

// The libsndfile format of an output file: the container from the file name's extension
// (whatever libsndfile writes: wav, flac, aiff, caf, ogg, ...), or from --format; the sample
// format from --bits and --float, else the input's, else the nearest the container holds.
struct OutputRequest
{
    std::string format; // a container by its extension ("flac"), or empty
    int bits = 0;       // 8, 16, 24, 32 or 64, or 0
    bool floating = false;
};

// Throws HostError for an extension or --format that libsndfile does not write, or a sample
// format that the container cannot hold (naming those it can).
int outputFormat(const std::string& path, int inputFormat, const OutputRequest& request,
                 int channels, int sampleRate);

// "wav, aiff, flac, ..." for --help.
std::string writableContainers();
