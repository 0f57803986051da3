#include "HostRun.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tessavine::test {

std::string contents(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

HostRun host(const TempDirectory& dir, const std::vector<std::string>& arguments,
             const std::string& input)
{
    const std::string out = dir.path() + "/.stdout";
    const std::string err = dir.path() + "/.stderr";
    int feed[2];
    if (pipe(feed) != 0) {
        ADD_FAILURE() << "no pipe for the host's input";
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv{const_cast<char*>(kHost.c_str())};
        for (const std::string& a : arguments) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        dup2(feed[0], 0);
        close(feed[0]);
        close(feed[1]);
        dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
        dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
        execv(kHost.c_str(), argv.data());
        _exit(127);
    }
    close(feed[0]);
    // The host may leave without reading: its input then goes nowhere, which is no failure.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    const ssize_t written = write(feed[1], input.data(), input.size());
    std::signal(SIGPIPE, previous);
    close(feed[1]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(written == ssize_t(input.size()) || errno == EPIPE);
    HostRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, contents(out), contents(err)};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return run;
}

void writeSound(const std::string& path, const Channels& channels)
{
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = int(channels.size());
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << path;
    std::vector<float> frames;
    for (size_t t = 0; t < channels[0].size(); ++t) {
        for (const auto& channel : channels) {
            frames.push_back(channel[t]);
        }
    }
    sf_writef_float(file, frames.data(), sf_count_t(channels[0].size()));
    sf_close(file);
}

Channels readSound(const std::string& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        ADD_FAILURE() << "no sound file at " << path;
        return {};
    }
    EXPECT_EQ(info.samplerate, kRate);
    std::vector<float> frames(size_t(info.frames * info.channels));
    sf_readf_float(file, frames.data(), info.frames);
    sf_close(file);
    Channels channels(size_t(info.channels), std::vector<float>(size_t(info.frames)));
    for (size_t t = 0; t < size_t(info.frames); ++t) {
        for (size_t c = 0; c < channels.size(); ++c) {
            channels[c][t] = frames[t * channels.size() + c];
        }
    }
    return channels;
}

std::vector<float> tone(double frequency, double amplitude, size_t length)
{
    std::vector<float> samples(length);
    for (size_t t = 0; t < length; ++t) {
        samples[t] = float(amplitude * std::sin(2.0 * M_PI * frequency * double(t) / kRate));
    }
    return samples;
}

} // namespace tessavine::test
