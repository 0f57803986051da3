#pragma once

#include <sndfile.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The plug-in's inputs as recordings arrive: one file with a channel per input, in the
// plug-in's order; one file per input group (a two-channel file per microphone, omni then
// figure-eight, or a mono file per capsule); and any of these with the channels picked out
// by number. Tessavine's inputs are every microphone's omni capsule, then every microphone's
// figure-eight one.

// "1 left omni, 2 right omni, 3 left figure-eight, 4 right figure-eight"; "1 omni,
// 2 figure-eight" for one microphone: the plug-in's inputs in order, for messages and info.
std::string inputOrderText(int32_t inputCount);

class CapsuleInputs
{
public:
    // `files`: the sound files, all of one rate and one length. One file: its channels are the
    // inputs in order. Several: one per microphone, each omni then figure-eight, or one mono
    // file per input in the plug-in's order. `channels`: empty, or "1,3,2,4": input i takes
    // channel number i of the files' channels counted across them from 1. Throws HostError
    // with a plain message for unreadable files, other rates or lengths, or channels that do
    // not make the plug-in's inputs.
    CapsuleInputs(const std::vector<std::string>& files, const std::string& channels,
                  int32_t inputCount);
    ~CapsuleInputs();
    CapsuleInputs(const CapsuleInputs&) = delete;
    CapsuleInputs& operator=(const CapsuleInputs&) = delete;

    int32_t sampleRate() const { return rate; }
    int64_t frames() const { return length; }
    // The first file's libsndfile format (container and sample format).
    int format() const { return firstFormat; }

    // The next `count` frames into inputs[i][offset ..], silence past the end. Throws
    // HostError on a read error.
    void read(std::vector<std::vector<float>>& inputs, size_t offset, int64_t count);

private:
    struct File;
    struct Source
    {
        size_t file;
        int channel; // 0-based within the file
    };

    std::vector<std::unique_ptr<File>> files;
    std::vector<Source> sources; // one per input
    std::vector<float> interleaved;
    int32_t rate = 0;
    int64_t length = 0;
    int64_t remaining = 0;
    int firstFormat = 0;
};
