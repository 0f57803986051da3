// The test driver end to end: a capsule file in, the processed microphone, its latency and
// its peaks out.

#include "ShellCommand.h"
#include "Signals.h"
#include "TempDirectory.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <string>
#include <vector>

using namespace tessavine::test;

namespace {

constexpr int kRate = 44100;

// Writes omni as the first channel and figure-eight as the second, the order the driver asks for.
// The length of omni drives the loop, so eight must be at least as long. Float samples are stored
// without quantisation, which would otherwise add to the error the tests measure.
void writeCapsules(const std::string& path, const std::vector<float>& omni,
                   const std::vector<float>& eight)
{
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // A failed ASSERT leaves only this helper; the calling test runs on and then fails at the
    // driver.
    ASSERT_NE(file, nullptr);
    std::vector<float> interleaved;
    for (size_t t = 0; t < omni.size(); ++t) {
        interleaved.push_back(omni[t]);
        interleaved.push_back(eight[t]);
    }
    // The count is in frames, not floats: 30000 frames are 60000 interleaved values.
    sf_writef_float(file, interleaved.data(), static_cast<sf_count_t>(omni.size()));
    sf_close(file);
}

// When the file is unreadable or not mono, this records a test failure and returns an empty vector
// with rate untouched, so callers set rate beforehand.
std::vector<float> readMono(const std::string& path, int& rate)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr || info.channels != 1) {
        ADD_FAILURE() << "no mono output at " << path;
        return {};
    }
    // With one channel, the frame count is also the sample count.
    std::vector<float> samples(static_cast<size_t>(info.frames));
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    rate = info.samplerate;
    return samples;
}

// Runs the driver; returns its exit status and its standard output in `printed`.
int renderTool(const std::string& arguments, std::string& printed)
{
    // The arguments are shell text, so callers put quotes around paths and names with spaces.
    // Standard error is merged into the output, which lets the tests search printed for error
    // messages as well.
    const tessavine::test::ShellRun run =
        tessavine::test::runShell(std::string("'") + CAPSULE_RENDER + "' " + arguments + " 2>&1");
    printed = run.out;
    return run.status;
}

TEST(CapsuleRender, RendersTheWeightedMixWithItsLatencyAndPeaks)
{
    TempDirectory dir;
    // Different seeds make the two capsules unrelated, so any omni signal left in the mix would
    // show up as a difference from eight.
    const std::vector<float> omni = whiteNoise(30000, 41, 0.5f);
    const std::vector<float> eight = whiteNoise(30000, 42, 0.25f);
    const std::string input = dir.path() + "/capsules.wav";
    const std::string output = dir.path() + "/out.wav";
    writeCapsules(input, omni, eight);

    // All Types 0 (controls by name and by number, as the test host takes them): the
    // figure-eight capsule alone, 8192 samples late.
    std::string printed;
    ASSERT_EQ(
        renderTool("'" + input + "' '" + output + "' --set 'Low Type=0' --set 3=0 -s 5=0 -b 100",
                   printed),
        0)
        << printed;
    int rate = 0;
    const std::vector<float> out = readMono(output, rate);
    EXPECT_EQ(rate, kRate);
    // This has to stop the test on failure, because the loop below reads out as far as index
    // 38191.
    ASSERT_EQ(out.size(), omni.size() + 8192) << "the whole result, latency included";
    double worst = 0.0;
    // Input sample t is compared with output sample t + 8192, so the comparison covers out[12288]
    // to out[38191]; the first 4096 input samples are left out.
    for (size_t t = 4096; t < eight.size(); ++t) {
        worst = std::max(worst, std::fabs(double{out[t + 8192]} - eight[t]));
    }
    EXPECT_LT(worst, 1e-5);
    EXPECT_NE(printed.find("latency: 8192 samples (185.76 ms)"), std::string::npos) << printed;
    // Uniform noise of 30000 samples comes very close to its limits of 0.5 and 0.25 without
    // reaching the upper one, so the printed peaks begin with 0.49 and 0.24.
    EXPECT_NE(printed.find("peak omni: 0.49"), std::string::npos) << printed;
    EXPECT_NE(printed.find("peak eight: 0.24"), std::string::npos) << printed;
}

// Proximity on with the figure-eight model "KRT 8" (in the shipped data, which the driver's
// bundle holds) raises a steady figure-eight signal by the shelf's 2.512.
TEST(CapsuleRender, FindsTheModelsInItsBundle)
{
    TempDirectory dir;
    const std::string input = dir.path() + "/capsules.wav";
    writeCapsules(input, std::vector<float>(20000, 0.0f), std::vector<float>(20000, 0.25f));
    std::string printed;
    ASSERT_EQ(renderTool("'" + input + "' '" + dir.path() +
                             "/out.wav' -s 'Mic Eight Type=KRT 8' -s 'Proximity Compensation=on'",
                         printed),
              0)
        << printed;
    // The input is a constant 0.25, and 0.25 * 2.512 = 0.628. Without the model's data the gain
    // would not be reached.
    EXPECT_NE(printed.find("peak eight: 0.628"), std::string::npos) << printed;
}

// Runs the driver once per bad command line and expects a nonzero status together with the
// matching reason.
TEST(CapsuleRender, RefusesBadInputWithAReason)
{
    TempDirectory dir;
    const std::string input = dir.path() + "/capsules.wav";
    writeCapsules(input, whiteNoise(100, 43), whiteNoise(100, 44));
    const std::string mono = dir.path() + "/mono.wav";
    std::string printed;
    // This run must succeed, as its one-channel output serves as the unsuitable input of the
    // second case.
    ASSERT_EQ(renderTool("'" + input + "' '" + mono + "'", printed), 0) << printed;

    struct Case
    {
        std::string arguments;
        const char* reason;
    };
    // Each reason is a fragment of the message, so the driver may print more around it. The
    // numeric cases sit just past a limit: control 13 of 12, and value 7 in a range that ends at
    // 6.
    const Case cases[] = {
        {"'" + dir.path() + "/missing.wav' out.wav", "cannot read"},
        {"'" + mono + "' '" + dir.path() + "/o.wav'", "it must have two: omni, then figure-eight"},
        {"'" + input + "' '" + dir.path() + "/o.wav' --set 13=0",
         "there is no control 13: they are numbered 1 to 12"},
        {"'" + input + "' '" + dir.path() + "/o.wav' --set 11=7",
         "value 7 of 'Mic Omni Gain' lies outside its range -6 to 6"},
        {"'" + input + "' '" + dir.path() + "/o.wav' --set 'MicL Omni Gain=1'",
         "no control named 'MicL Omni Gain'; did you mean 'Mic Omni Gain'? ('capsule-render "
         "--controls' lists them)"},
        {"'" + input + "' '" + dir.path() + "/o.wav' --set 'Solo State=loud'",
         "'loud' is not a number nor a choice ('off', 'pre omni'"},
        {"'" + input + "' '" + dir.path() + "/o.wav' --set 9", "NAME=VALUE"},
        {"'" + input + "' '" + dir.path() + "/no/such/dir/o.wav'", "cannot write"},
    };
    for (const Case& c : cases) {
        // The status is also nonzero when the shell cannot be started, so the search for the
        // reason is what ties a failure to its case.
        EXPECT_NE(renderTool(c.arguments, printed), 0) << c.arguments;
        EXPECT_NE(printed.find(c.reason), std::string::npos) << c.arguments << ": " << printed;
    }
}

} // namespace

// The controls as the test host lists the mono bundle's: numbered from 1, choices by name.
TEST(CapsuleRender, ListsItsControls)
{
    std::string printed;
    ASSERT_EQ(renderTool("--controls", printed), 0) << printed;
    for (const char* line :
         {"  1   Low Type                 0 to 1             0.1    0.5\n",
          "  8   Mic Eight Type           0 to 2             1      0 KRT 8\n        0 KRT 8\n"
          "        1 KRT 4C\n",
          "        6 post eight: the weighted figure-eight part alone",
          "  12  Mic Eight Gain           -6 to 6 dB         0.1    0 dB\n"}) {
        // The search includes the column spacing, so a change of layout fails here just as a
        // changed range, step or default does.
        EXPECT_NE(printed.find(line), std::string::npos) << line << "\nin:\n" << printed;
    }
}
