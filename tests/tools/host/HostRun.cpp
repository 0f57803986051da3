/*
 * Runs the host as a child process and collects what it leaves behind, and writes and reads the
 * sound files those runs take. A run forks, points the child's standard streams at a pipe and
 * files, at a terminal or at nothing, and lets execv replace the child. Except in startHost, the
 * parent then feeds or drains the streams and waits for the exit status. host() uses fixed file
 * names in the given directory, so two runs in one directory must not overlap.
 */
#include "HostRun.h"

#include <gtest/gtest.h>
#include <pty.h>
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

namespace {

[[noreturn]] void runHost(const std::vector<std::string>& arguments,
                          const std::vector<std::string>& environment)
{
    std::vector<char*> argv{const_cast<char*>(kHost.c_str())};
    for (const std::string& a : arguments) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    for (const std::string& entry : environment) {
        // putenv keeps the pointer, not a copy; the strings belong to the caller's vector and last
        // until execv takes over.
        putenv(const_cast<char*>(entry.c_str()));
    }
    execv(kHost.c_str(), argv.data());
    // Reached when execv fails. _exit skips the exit handlers and buffered output that the child
    // inherited from the test process.
    _exit(127);
}

// -1 marks a child ended by a signal, a value no exit code can equal.
int exitStatus(pid_t child)
{
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

pid_t startHost(const std::vector<std::string>& arguments)
{
    const pid_t child = fork();
    if (child == 0) {
        const int nowhere = open("/dev/null", O_RDWR);
        dup2(nowhere, 0);
        dup2(nowhere, 1);
        dup2(nowhere, 2);
        runHost(arguments, {});
    }
    return child;
}

HostRun host(const TempDirectory& dir, const std::vector<std::string>& arguments,
             const std::string& input, const std::vector<std::string>& environment)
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
        dup2(feed[0], 0);
        close(feed[0]);
        // With its own copy of the write end open, the host would not see the end of its input.
        close(feed[1]);
        dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
        dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
        runHost(arguments, environment);
    }
    // Once the parent drops the read end, a write after the host has left fails with EPIPE.
    close(feed[0]);
    // The host may leave without reading: its input then goes nowhere, which is no failure.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    const ssize_t written = write(feed[1], input.data(), input.size());
    std::signal(SIGPIPE, previous);
    close(feed[1]);
    const int status = exitStatus(child);
    EXPECT_TRUE(written == ssize_t(input.size()) || errno == EPIPE);
    HostRun run{status, contents(out), contents(err)};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return run;
}

HostRun hostOnTerminal(const std::vector<std::string>& arguments)
{
    int terminal = -1;
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == 0) {
        runHost(arguments, {});
    }
    HostRun run;
    char buffer[4096];
    // Drains the terminal before waiting: a full terminal buffer would block the host, and the
    // wait would then not end. read gives 0 or an error once the host has closed its side.
    for (ssize_t n; (n = read(terminal, buffer, sizeof buffer)) > 0;) {
        run.out.append(buffer, size_t(n));
    }
    close(terminal);
    run.status = exitStatus(child);
    return run;
}

void writeSound(const std::string& path, const Channels& channels, int rate, int format)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = int(channels.size());
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << path;
    std::vector<float> frames;
    for (size_t t = 0; t < channels[0].size(); ++t) {
        // Interleaves the channels; the others must be at least as long as the first.
        for (const auto& channel : channels) {
            frames.push_back(channel[t]);
        }
    }
    sf_writef_float(file, frames.data(), sf_count_t(channels[0].size()));
    sf_close(file);
}

Channels readSound(const std::string& path, SF_INFO* format)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        ADD_FAILURE() << "no sound file at " << path;
        return {};
    }
    EXPECT_EQ(info.samplerate, kRate);
    if (format != nullptr) {
        *format = info;
    }
    std::vector<float> frames(size_t(info.frames * info.channels));
    sf_readf_float(file, frames.data(), info.frames);
    sf_close(file);
    Channels channels(size_t(info.channels), std::vector<float>(size_t(info.frames)));
    for (size_t t = 0; t < size_t(info.frames); ++t) {
        for (size_t c = 0; c < channels.size(); ++c) {
            // Sample t of channel c lies at t * channels + c: in stereo, sample 3 of channel 1 is
            // at 7.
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

std::vector<float> impulse(size_t at, size_t length)
{
    std::vector<float> samples(length, 0.0f);
    // at() throws when the position lies outside the length.
    samples.at(at) = 1.0f;
    return samples;
}

} // namespace tessavine::test
