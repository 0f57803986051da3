// tessavine-host as a new user meets it, on both editions: the pre-roll that keeps a file's
// start at full weight, recordings in other channel orders and in several files, output
// formats by name, controls and choices by name with suggestions, saved states read back as
// plain values, quiet runs, progress on a terminal only, versions, bundles found by name, and
// the validator.

#include "HostRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace tessavine::test;

namespace {

// The search folder for runs that name a bundle without its path or leave it out. The tests find
// both editions through it, so the mono bundle must be built next to the stereo one.
const std::string kBundleFolder = std::filesystem::path(kBundle).parent_path().string();
const std::string kPlugInPath = "TESSAVINE_PLUGIN_PATH=" + kBundleFolder;

// Four different signals, so that any change of order shows.
Channels perMicrophone(size_t length = 12000)
{
    // This is the order of a recording made per microphone, not the plug-in's order, which puts
    // the two omnis first.
    return {tone(440, 0.5, length), tone(660, 0.3, length), tone(1250, 0.25, length),
            tone(300, 0.2, length)}; // left omni, left eight, right omni, right eight
}

class HostUsability : public ::testing::Test
{
protected:
    std::string path(const std::string& name) const { return dir.path() + "/" + name; }
    // Returns the path it has written, so a file can be made inside an argument list.
    std::string sound(const std::string& name, const Channels& channels, int rate = kRate,
                      int format = SF_FORMAT_WAV | SF_FORMAT_FLOAT) const
    {
        writeSound(path(name), channels, rate, format);
        return path(name);
    }
    // A refusal: one line on standard error naming `reason`, a non-zero exit, no output file.
    void expectRefusal(const std::vector<std::string>& arguments, const std::string& reason,
                       const std::string& output)
    {
        // Removes what an earlier run left, so that a file found at the end was made by this run.
        std::filesystem::remove(output);
        const HostRun run = host(dir, arguments);
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.err.find(reason), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_FALSE(std::filesystem::exists(output));
    }

    TempDirectory dir;
};

// The rising half of the plug-in's analysis window: the weight of the first frame's samples
// (0 to 4095; from there two frames overlap to full weight).
double windowWeight(size_t t)
{
    // The 8190 places the top at t = 4095, where the weight is 1; it starts from 0. At 1000 the
    // angle is 0.767 and the weight 0.140, and at 100 the weight is 0.0015, so a click near the
    // start of a file is nearly lost without pre-roll.
    return 0.5 - 0.5 * std::cos(2.0 * M_PI * double(t) / 8190.0);
}

} // namespace

// An impulse near the start comes out whole after the pre-roll; without it, at the window's
// weight. The default pattern (cardioid) passes a wave from ahead unchanged.
TEST_F(HostUsability, PrerollKeepsTheFilesStartAtFullWeight)
{
    constexpr size_t kLength = 12000;
    for (const std::string& bundle : {kBundle, kMonoBundle}) {
        // Three places inside the first 4096 samples, where the missing overlap lowers the level,
        // and one beyond them, where the result is the same with and without pre-roll.
        for (const size_t at : {size_t(100), size_t(1000), size_t(3000), size_t(6000)}) {
            SCOPED_TRACE(bundle + ", impulse at " + std::to_string(at));
            const std::vector<float> click = impulse(at, kLength);
            // The same click on all capsules acts as a wave from ahead; the channel count follows
            // the edition, four or two.
            const std::string input =
                sound("click.wav", bundle == kBundle ? Channels{click, click, click, click}
                                                     : Channels{click, click});
            for (const bool preroll : {true, false}) {
                std::vector<std::string> arguments = {
                    "render", bundle, input, path("out.wav"), "--compensate", "--block", "256"};
                if (!preroll) {
                    arguments.push_back("--no-preroll");
                }
                const HostRun run = host(dir, arguments);
                ASSERT_EQ(run.status, 0) << run.err;
                EXPECT_NE(run.out.find(preroll ? "after a pre-roll of 4096 samples"
                                               : "compensated, without pre-roll"),
                          std::string::npos)
                    << run.out;
                const Channels out = readSound(path("out.wav"));
                ASSERT_EQ(out.size(), 2u);
                ASSERT_EQ(out[0].size(), kLength);
                // The condition groups as (preroll || at >= 4096). Without pre-roll the click at
                // 3000 is expected at 0.834 and the one at 6000 at 1.0. The latency has been taken
                // out, so the click is looked up at its input position.
                const double expected = preroll || at >= 4096 ? 1.0 : windowWeight(at);
                EXPECT_NEAR(out[0][at], expected, 1e-4) << (preroll ? "pre-roll" : "none");
                EXPECT_NEAR(out[1][at], expected, 1e-4) << (preroll ? "pre-roll" : "none");
            }
        }
    }
    const HostRun help = host(dir, {"--help"});
    EXPECT_NE(help.out.find("pre-rolls 4096 samples of silence"), std::string::npos);
}

// A recording in per-microphone order, by channel numbers or as files per microphone or per
// capsule, renders exactly as the same capsules in the plug-in's order.
TEST_F(HostUsability, InputsInAnyOrderAndInSeveralFilesRenderAsThePlugInsOrder)
{
    const Channels capsules = perMicrophone();
    // std::tie yields references, so these names stand for the four vectors in `capsules` without
    // copying them.
    const auto& [leftOmni, leftEight, rightOmni, rightEight] =
        std::tie(capsules[0], capsules[1], capsules[2], capsules[3]);
    const std::string reference = path("reference.wav");
    ASSERT_EQ(
        host(dir, {"render", kBundle,
                   sound("ordered.wav", {leftOmni, rightOmni, leftEight, rightEight}), reference})
            .status,
        0);
    const std::string mixed = sound("per-mic.wav", capsules);
    const std::string out = path("out.wav");

    struct Case
    {
        const char* name;
        std::vector<std::string> arguments;
    };
    // Channels 1,3,2,4 of the per-microphone file are left omni, right omni, left figure-eight,
    // right figure-eight. Building the table also writes the sound files: the last row reads
    // left.wav and right.wav made by the second, and the mono runs further down read lo.wav and
    // le.wav, so removing a row can break other runs.
    const std::vector<Case> cases = {
        {"channel numbers", {"render", kBundle, mixed, out, "--channels", "1,3,2,4"}},
        {"a file per microphone",
         {"render", kBundle, out, "--inputs", sound("left.wav", {leftOmni, leftEight}),
          sound("right.wav", {rightOmni, rightEight})}},
        {"a file per capsule",
         {"render", kBundle, out, "--inputs", sound("lo.wav", {leftOmni}),
          sound("ro.wav", {rightOmni}), sound("le.wav", {leftEight}),
          sound("re.wav", {rightEight})}},
        // Channels count across the files: left omni, left eight, right omni, right eight.
        {"files and channel numbers",
         {"render", kBundle, out, "--inputs", path("left.wav"), path("right.wav"), "--channels",
          "1,3,2,4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HostRun run = host(dir, c.arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        // Equal bytes, not close samples: picking and joining channels must not touch the audio.
        EXPECT_EQ(contents(out), contents(reference));
    }

    // The mono edition: its two capsules in two files, or swapped and picked back.
    ASSERT_EQ(host(dir, {"render", kMonoBundle, sound("mono.wav", {leftOmni, leftEight}),
                         path("mono-reference.wav")})
                  .status,
              0);
    // The list elements spell out their vector type, since nested braces alone would not tell the
    // loop what to make of them. In the swapped file channel 2 is the omni, so 2,1 restores the
    // order.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"render", kMonoBundle, out, "--inputs", path("lo.wav"),
                                   path("le.wav")},
          std::vector<std::string>{"render", kMonoBundle,
                                   sound("swapped.wav", {leftEight, leftOmni}), out, "--channels",
                                   "2,1"}}) {
        const HostRun run = host(dir, arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(contents(out), contents(path("mono-reference.wav")));
    }
}

TEST_F(HostUsability, RefusesInputsThatDoNotMakeThePlugInsInputs)
{
    const Channels capsules = perMicrophone();
    // The partner in the mismatches below: two channels, 48000 Hz, 12000 frames.
    const std::string left = sound("left.wav", {capsules[0], capsules[1]});
    // Differs from left.wav in rate but not in frame count, so the rate check is the one that must
    // speak.
    const std::string slow = sound("slow.wav", {capsules[2], capsules[3]}, 44100);
    // Here the rate matches and the length does not, 100 frames against 12000.
    const std::string shorter =
        sound("short.wav", {std::vector<float>(100, 0.0f), std::vector<float>(100, 0.0f)});
    const std::string four = sound("four.wav", capsules);
    const std::string out = path("out.wav");
    struct Case
    {
        std::vector<std::string> arguments;
        std::string reason;
    };
    // Three two-channel files give six channels, which fits neither accepted grouping. In
    // '1,5,2,3' the count is right and 5 lies beyond the file's four channels, while '1,2,3' has
    // valid numbers and too few of them. The mono row fails because four channels are not cut down
    // to two unless --channels says which.
    const std::vector<Case> cases = {
        {{"render", kBundle, out, "--inputs", left, slow},
         "is at 44100 Hz, '" + left + "' at 48000 Hz: the inputs must share one rate"},
        {{"render", kBundle, out, "--inputs", left, shorter},
         "holds 100 frames, '" + left + "' 12000: the inputs must be equally long"},
        {{"render", kBundle, out, "--inputs", left, left, left},
         "--inputs takes 4 mono files in the plug-in's order (1 left omni, 2 right omni, 3 left "
         "figure-eight, 4 right figure-eight) or 2 two-channel files, one per microphone"},
        {{"render", kBundle, four, out, "--channels", "1,2,3"},
         "--channels names 3 channels; the plug-in takes 4"},
        {{"render", kBundle, four, out, "--channels", "1,5,2,3"},
         "--channels takes channel numbers 1 to 4 separated by commas; got '1,5,2,3'"},
        {{"render", kMonoBundle, four, out},
         "has 4 channels; the plug-in takes 2 (1 omni, 2 "
         "figure-eight) (--channels picks them from more)"},
        {{"render", kBundle, four, out, "--inputs", left}, "render takes OUT.wav alone with"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        expectRefusal(c.arguments, c.reason, out);
    }
    // Picking from more channels than the plug-in has is what --channels is for.
    const HostRun picked = host(dir, {"render", kMonoBundle, four, out, "--channels", "3,4"});
    // The four-channel file that the mono edition refused in the table is accepted once two of its
    // channels are named.
    EXPECT_EQ(picked.status, 0) << picked.err;
}

TEST_F(HostUsability, OutputFormatFollowsTheNameUnlessAskedOtherwise)
{
    const Channels capsules = perMicrophone(2000);
    // Two recordings of the same signal in different sample formats, since without options the
    // output takes over the input's where it can.
    const std::string pcm24 = sound("pcm24.wav", capsules, kRate, SF_FORMAT_WAV | SF_FORMAT_PCM_24);
    const std::string floats = sound("float.wav", capsules);
    struct Case
    {
        std::string input;
        std::string output;
        std::vector<std::string> options;
        int format;
    };
    // The name's extension picks the container, in either case, and the sample format follows the
    // input where the container can hold it: 24-bit input gives a 24-bit WAV, float input a float
    // WAV, but float to FLAC becomes 24-bit and Ogg gets Vorbis. The options override that: --bits
    // 16 on float input gives 16-bit PCM, --float with --bits 64 gives doubles, and --format names
    // the container when the extension, as in l.out, does not.
    const std::vector<Case> cases = {
        {pcm24, "a.wav", {}, SF_FORMAT_WAV | SF_FORMAT_PCM_24},
        {floats, "b.wav", {}, SF_FORMAT_WAV | SF_FORMAT_FLOAT},
        {pcm24, "c.flac", {}, SF_FORMAT_FLAC | SF_FORMAT_PCM_24},
        {floats, "d.FLAC", {}, SF_FORMAT_FLAC | SF_FORMAT_PCM_24},
        {pcm24, "e.aiff", {}, SF_FORMAT_AIFF | SF_FORMAT_PCM_24},
        {floats, "f.aif", {}, SF_FORMAT_AIFF | SF_FORMAT_FLOAT},
        {floats, "g.caf", {}, SF_FORMAT_CAF | SF_FORMAT_FLOAT},
        {floats, "h.ogg", {}, SF_FORMAT_OGG | SF_FORMAT_VORBIS},
        {floats, "i.wav", {"--bits", "16"}, SF_FORMAT_WAV | SF_FORMAT_PCM_16},
        {pcm24, "j.wav", {"--float"}, SF_FORMAT_WAV | SF_FORMAT_FLOAT},
        {pcm24, "k.wav", {"--float", "--bits", "64"}, SF_FORMAT_WAV | SF_FORMAT_DOUBLE},
        {pcm24, "l.out", {"--format", "flac", "--bits", "16"}, SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        std::vector<std::string> arguments = {"render", kBundle, c.input, path(c.output)};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const HostRun run = host(dir, arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        SF_INFO info{};
        const Channels out = readSound(path(c.output), &info);
        // The format word joins container and sample format, so one comparison checks both; in hex
        // the two parts can be told apart.
        EXPECT_EQ(info.format, c.format) << std::hex << info.format;
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(out[0].size(), 2000u);
    }

    struct Refusal
    {
        std::vector<std::string> options;
        std::string output;
        const char* reason;
    };
    // A name without a known extension is refused, not given a default. In the mp9 row the name
    // alone would do, which shows that a bad --format is not passed over in its favour.
    const std::vector<Refusal> refusals = {
        {{}, "out.xyz", "cannot tell the output format from the name"},
        {{}, "out", "cannot tell the output format from the name"},
        {{"--format", "mp9"}, "out.wav", "--format mp9 is not a format this host writes"},
        {{"--float"}, "out.flac", "a flac file cannot hold that sample format; it holds"},
        {{"--bits", "12"}, "out.wav", "--bits takes 8, 16, 24 or 32"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.reason);
        std::vector<std::string> arguments = {"render", kBundle, pcm24, path(r.output)};
        arguments.insert(arguments.end(), r.options.begin(), r.options.end());
        expectRefusal(arguments, r.reason, path(r.output));
    }
}

// A choice by name is the choice by number: the saved control states are the same bytes.
TEST_F(HostUsability, ChoicesByNameAreTheChoicesByNumber)
{
    for (const std::string& bundle : {kBundle, kMonoBundle}) {
        SCOPED_TRACE(bundle);
        // The names and the numbers are given in the same order, and the lower-case 'krt 4C' has
        // to match as well. Control 8 is Mic Eight Type, 7 Mic Omni Type, 9 Solo State and 10
        // Proximity Compensation; these numbers hold in both editions.
        ASSERT_EQ(host(dir, {"chunk", bundle, "elck", path("names.elck"), "--set",
                             "Mic Eight Type=krt 4C", "--set", "Mic Omni Type=Omni Large", "--set",
                             "Solo State=post eight", "--set", "Proximity Compensation=on"})
                      .status,
                  0);
        ASSERT_EQ(host(dir, {"chunk", bundle, "elck", path("numbers.elck"), "--set", "8=1", "--set",
                             "7=1", "--set", "9=6", "--set", "10=1"})
                      .status,
                  0);
        EXPECT_EQ(contents(path("names.elck")), contents(path("numbers.elck")));
        ASSERT_EQ(host(dir, {"chunk", bundle, "elck", path("default.elck")}).status, 0);
        // Without this, two records that both ignored the settings would count as equal.
        EXPECT_NE(contents(path("names.elck")), contents(path("default.elck")));
    }

    // Automation takes the names too.
    const std::string input = sound("in.wav", perMicrophone());
    // A change at time 0 has to act from the first sample, as --set does. Counting from 0 for
    // 'off', 'pre eight' is choice 3.
    std::ofstream(path("automation.txt")) << "0,Solo State,pre eight\n";
    ASSERT_EQ(host(dir, {"render", kBundle, input, path("automated.wav"), "--automation",
                         path("automation.txt")})
                  .status,
              0);
    ASSERT_EQ(
        host(dir, {"render", kBundle, input, path("set.wav"), "--set", "Solo State=3"}).status, 0);
    EXPECT_EQ(contents(path("automated.wav")), contents(path("set.wav")));
}

TEST_F(HostUsability, UnknownControlNamesSuggestTheNearestAndTheCommandThatListsThem)
{
    struct Case
    {
        std::string bundle;
        std::string setting;
        std::string reason;
    };
    // The first two rows ask one edition for a gain name of the other. 'solo state' shows that
    // control names must match in case, unlike names of choices, and that the suggestion overlooks
    // the difference. 'Volume' is close to nothing, so the message goes straight on to the info
    // command. Numbers and values are tried one step past the end: 15 of 14 controls, 13 of 12,
    // and 7 in a range of 0 to 6.
    const std::vector<Case> cases = {
        {kBundle, "Mic Omni Gain=3",
         "there is no control named 'Mic Omni Gain'; did you mean 'MicL Omni Gain' or 'MicR "
         "Omni Gain'? ('tessavine-host info \"" +
             kBundle + "\"' lists them)"},
        {kMonoBundle, "MicL Omni Gain=3",
         "no control named 'MicL Omni Gain'; did you mean 'Mic Omni Gain'?"},
        {kBundle, "solo state=1", "did you mean 'Solo State'?"},
        {kBundle, "Frequency=1",
         "did you mean 'Low Frequency', 'Mid Frequency' or 'High "
         "Frequency'?"},
        {kBundle, "Volume=1", "there is no control named 'Volume' ('tessavine-host info"},
        {kBundle, "15=1", "there is no control 15: they are numbered 1 to 14"},
        {kMonoBundle, "13=1", "there is no control 13: they are numbered 1 to 12"},
        {kBundle, "Solo State=loud",
         "'loud' is not a number nor a choice ('off', 'pre omni', 'pre both', 'pre eight', "
         "'post omni', 'post both', 'post eight') (value of 'Solo State')"},
        {kBundle, "Mic Omni Type=KRT 8", "nor a choice ('Omni Small', 'Omni Large')"},
        {kBundle, "Solo State=7", "value 7 of 'Solo State' lies outside its range 0 to 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        expectRefusal({"chunk", c.bundle, "elck", path("state.elck"), "--set", c.setting}, c.reason,
                      path("state.elck"));
    }
}

TEST_F(HostUsability, StatePrintsASavedRecordAsPlainValues)
{
    // Changes four controls and leaves the others, so the printout must show both set values and
    // defaults.
    ASSERT_EQ(host(dir, {"chunk", kBundle, "elck", path("stereo.elck"), "--set",
                         "Mid Frequency=2000", "--set", "Mic Eight Type=KRT 4C", "--set",
                         "MicR Eight Gain=-4.5", "--set", "Proximity Compensation=on"})
                  .status,
              0);
    ASSERT_EQ(
        host(dir, {"chunk", kBundle, "Tsvs", path("stereo.tsvs"), "--set", "Low Type=1"}).status,
        0);
    ASSERT_EQ(
        host(dir, {"chunk", kMonoBundle, "elck", path("mono.elck"), "--set", "Mic Eight Gain=3"})
            .status,
        0);
    struct Case
    {
        std::vector<std::string> arguments;
        std::vector<std::string> environment;
        std::vector<const char*> lines;
    };
    // The first row names the bundle and needs no search path. The other two give the record
    // alone, so the host has to tell the plug-in from the record and find its bundle in the folder
    // that the environment entry names. Choices are printed as number and name, other values with
    // their unit where they have one.
    const std::vector<Case> cases = {
        {{"state", path("stereo.elck"), kBundle},
         {},
         {"chunk 'elck' of Tessavine Stereo ('Tsvs'), version 101, 228 bytes: control state\n",
          "  1   Low Type                 0.5\n", "  4   Mid Frequency            2000 Hz\n",
          "  8   Mic Eight Type           1 KRT 4C\n", "  9   Solo State               0 off\n",
          "  10  Proximity Compensation   1 on\n", "  14  MicR Eight Gain          -4.5 dB\n"}},
        {{"state", path("stereo.tsvs")},
         {kPlugInPath},
         {"chunk 'Tsvs' of Tessavine Stereo ('Tsvs'), version 101, 112 bytes: settings",
          "  1   Low Type                 1\n", "  7   Mic Omni Type            0 Omni Small\n"}},
        {{"state", path("mono.elck")},
         {kPlugInPath},
         {"chunk 'elck' of Tessavine ('Tsvm'), version 101, 204 bytes",
          "  12  Mic Eight Gain           3 dB\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[1]);
        const HostRun run = host(dir, c.arguments, "", c.environment);
        ASSERT_EQ(run.status, 0) << run.err;
        for (const char* line : c.lines) {
            EXPECT_NE(run.out.find(line), std::string::npos) << line << "\nin:\n" << run.out;
        }
    }

    std::ofstream(path("text.elck")) << "not a record";
    // The state command has no output file; path("none") merely fills the helper's last argument.
    expectRefusal({"state", path("stereo.elck"), kMonoBundle},
                  "is the plug-in 'Tsvm'; the record is of 'Tsvs'", path("none"));
    // The helper passes no environment entry, so this run is not told of the folder with the
    // bundles.
    expectRefusal({"state", path("stereo.elck")}, "no bundle of the plug-in 'Tsvs' in",
                  path("none"));
    expectRefusal({"state", path("text.elck"), kBundle}, "is not a chunk record", path("none"));
}

TEST_F(HostUsability, QuietRunsProgressOnTerminalsVersionsAndBundlesByName)
{
    const std::string input = sound("in.wav", perMicrophone());
    // -q is tried before the command here and after the last argument further down.
    HostRun run = host(dir, {"-q", "render", kBundle, input, path("out.wav")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    run = host(dir, {"render", kBundle, input, path("out.wav"), "-q"});
    EXPECT_EQ(run.out, "");
    // Quiet drops the report, not the reason for a failure.
    run = host(dir, {"-q", "render", kBundle, path("missing.wav"), path("out.wav")});
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("cannot read"), std::string::npos) << run.err;

    // Not a terminal: the report alone, no progress.
    run = host(dir, {"render", kBundle, input, path("out.wav")});
    // host() captures into files, so the host sees no terminal and must keep progress out of
    // standard error.
    EXPECT_EQ(run.err, "");
    // A terminal: progress to 100 %, with the time, on its own line before the report.
    run = hostOnTerminal({"render", kBundle, input, path("out.wav")});
    EXPECT_EQ(run.status, 0) << run.out;
    // The carriage return redraws the line in place. The terminal mixes both streams into `out`,
    // which allows their order to be compared. The time of 0:00 relies on 12000 frames being
    // rendered in less than a second.
    const auto full = run.out.find("\rrendering 100 %, 0:00 elapsed");
    EXPECT_NE(full, std::string::npos) << run.out;
    EXPECT_LT(full, run.out.find("rendered 12000 frames")) << run.out;
    EXPECT_EQ(hostOnTerminal({"-q", "render", kBundle, input, path("out.wav")}).out, "");

    run = host(dir, {"--version"}, "", {kPlugInPath});
    EXPECT_EQ(run.status, 0);
    // rfind from position 0 tests how the output begins; the minor version is left open.
    EXPECT_EQ(run.out.rfind("tessavine-host 1.", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("Tessavine Stereo version 101: " + kBundle + "\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Tessavine version 101: " + kMonoBundle + "\n"), std::string::npos)
        << run.out;

    // A bundle has to be found by its name with or without the extension.
    for (const char* name : {"Tessavine Stereo", "Tessavine Stereo.dpm", "Tessavine"}) {
        run = host(dir, {"info", name}, "", {kPlugInPath});
        EXPECT_EQ(run.status, 0) << name << ": " << run.err;
    }
    // The mono edition is called plain 'Tessavine', so this name belongs to neither bundle.
    expectRefusal({"info", "Tessavine Mono"},
                  "no plug-in bundle at 'Tessavine Mono', nor one of that name in", path("none"));
}

// The validator passes both editions, a line per check; a bundle that does not load fails it.
TEST_F(HostUsability, ValidateChecksABundleAsAPlugInValidatorDoes)
{
    for (const std::string& bundle : {kBundle, kMonoBundle}) {
        SCOPED_TRACE(bundle);
        const HostRun run = host(dir, {"validate", bundle});
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        // The summary counts the eight checks named before it, so a check added to the validator
        // changes that line and belongs in this list.
        for (const char* check :
             {"pass  load ", "pass  instances ",
              "pass  latency      an impulse comes out the "
              "reported 8192 samples late at 44.1 to 192 kHz",
              "pass  silence ", "pass  block sizes ", "pass  saved state ", "pass  automation ",
              "pass  editor       a 780 x 380 editor opens", ": 8 checks, 8 passed, 0 failed\n"}) {
            EXPECT_NE(run.out.find(check), std::string::npos) << check << "\nin:\n" << run.out;
        }
    }
    // The report goes to standard output and the reason for the failure to standard error, so both
    // streams are searched.
    const HostRun failing = host(dir, {"validate", FAILING_LOAD_BUNDLE});
    EXPECT_NE(failing.status, 0);
    EXPECT_NE(failing.out.find("FAIL  load         loading"), std::string::npos) << failing.out;
    EXPECT_NE(failing.err.find("NewMachOPlugIn answered -7053"), std::string::npos) << failing.err;
}
