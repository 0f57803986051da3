// tessavine-host run as a user runs it, on the built bundles: its report, its renders, state
// saved and restored through files, automation, and its refusals, on the stereo bundle; the
// same host, unchanged, on the mono bundle.

#include "HostRun.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace tessavine::test;

namespace {

const std::string kFailingBundle = FAILING_LOAD_BUNDLE;

// Each microphone hears a plane wave from straight ahead: omni and figure-eight alike.
Channels frontalPair(size_t length = 24000)
{
    // The two sides differ in pitch and level, so swapped or mixed outputs show up. The amplitudes
    // also fix the peaks the report must state: 20 log10(0.5) is -6.02 dBFS and 20 log10(0.25) is
    // -12.04 dBFS.
    const auto left = tone(440, 0.5, length);
    const auto right = tone(1250, 0.25, length);
    return {left, right, left, right};
}

// Returns the largest absolute difference over the samples from `from` up to but not including
// `to`; an empty range gives 0. Indexing is unchecked, so both vectors must hold at least `to`
// samples.
double worstDifference(const std::vector<float>& a, const std::vector<float>& b, size_t from,
                       size_t to)
{
    double worst = 0.0;
    for (size_t t = from; t < to; ++t) {
        worst = std::max(worst, std::fabs(double(a[t]) - b[t]));
    }
    return worst;
}

class HostCommandLine : public ::testing::Test
{
protected:
    std::string path(const std::string& name) const { return dir.path() + "/" + name; }
    std::string capsules() const
    {
        writeSound(path("capsules.wav"), frontalPair());
        return path("capsules.wav");
    }

    // GoogleTest builds a new fixture for each test, so files from one test are not seen by the
    // next. The host's captured output passes through this directory too.
    TempDirectory dir;
};

} // namespace

TEST_F(HostCommandLine, HelpDocumentsEveryCommand)
{
    const HostRun run = host(dir, {"--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* text :
         {"info BUNDLE", "render BUNDLE IN.wav OUT.wav", "--automation FILE", "--compensate",
          "--load-state FILE", "--save-state FILE", "--no-token-task", "--strict",
          "chunk BUNDLE ID OUT.bin", "draw BUNDLE OUT.png", "parameter table"}) {
        EXPECT_NE(run.out.find(text), std::string::npos) << text;
    }
}

TEST_F(HostCommandLine, InfoReportsIdentityChannelsLatencyAndControls)
{
    const HostRun run = host(dir, {"info", kBundle});
    ASSERT_EQ(run.status, 0) << run.err;
    // The last column of a control line is its value as a signed 32-bit number, with the range
    // spread linearly over the full span. Low Frequency at 50 Hz in 20 to 100 lies at 30/80 =
    // 0.375, and 0.375 * 2^32 - 2^31 = -536870912. Omni Small, at the bottom of its range, gives
    // -2147483648, and 0 dB, midway between -6 and 6, gives 0.
    for (const char* text :
         {"plug-in:        Tessavine Stereo\n",
          "manufacturer:   Brantel (short name brtl), ID 'Brtl'\n", "version:        101\n",
          "type ID 'Tsvs', product ID 'Tsvs'\n",
          "4 in (stem format 3), 2 out (stem format 1), side-chain stem format 0\n",
          "group gestalts: 14=1\n", "type gestalts:  7=1 29=1 32=6 48=1 61=1\n",
          "latency:        8192 samples", "'elck' Complete Controls State",
          "inputs:         1 left omni, 2 right omni, 3 left figure-eight, 4 right figure-eight\n",
          "controls:       14 ",
          "  2   Low Frequency            20 to 100 Hz       1      50 Hz            -536870912\n",
          "  7   Mic Omni Type            0 to 2             1      0 Omni Small     -2147483648\n"
          "        0 Omni Small\n        1 Omni Large\n"
          "        2 Omni Large: the same as 1: the data file holds 2 models\n",
          "        3 pre eight: the figure-eight capsule alone",
          "  14  MicR Eight Gain          -6 to 6 dB         0.1    0 dB             0\n"}) {
        EXPECT_NE(run.out.find(text), std::string::npos) << text << "\nin:\n" << run.out;
    }
}

// The default pattern is a cardioid, half omni and half figure-eight, so a wave from ahead
// comes through whole: with the latency removed each output is its microphone's input.
TEST_F(HostCommandLine, RenderLinesUpWithTheInputWhenCompensating)
{
    // Blocks of 300 do not divide the latency of 8192 samples (27 blocks make 8100), so the
    // compensated start falls inside a block.
    const HostRun run = host(
        dir, {"render", kBundle, capsules(), path("out.wav"), "--compensate", "--block", "300"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("latency 8192 samples, compensated"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("output 1: peak -6.02 dBFS, clipped: no\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("output 2: peak -12.04 dBFS, clipped: no\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("plug-in clip light: off\n"), std::string::npos) << run.out;

    const Channels in = frontalPair();
    const Channels out = readSound(path("out.wav"));
    ASSERT_EQ(out.size(), 2u);
    ASSERT_EQ(out[0].size(), in[0].size());
    // The comparison leaves out the first 8192 frames and the last 4000 and so judges the steady
    // middle of the tone. Omni and figure-eight carry the same wave, so half of one plus half of
    // the other gives that wave back.
    EXPECT_LT(worstDifference(out[0], in[0], 8192, 20000), 1e-4);
    EXPECT_LT(worstDifference(out[1], in[1], 8192, 20000), 1e-4);
}

// +6 dB on both capsules of the left microphone takes its 0.75 wave over full scale.
TEST_F(HostCommandLine, ReportsTheOutputThatClipped)
{
    // The omni and figure-eight halves add up, so both gains must rise to lift the sum by the full
    // 6 dB: 0.75 * 1.995 = 1.496, which is 3.5 dBFS. The right side keeps 0.25 and must not be
    // reported as clipped.
    const auto loud = tone(440, 0.75);
    const auto quiet = tone(1250, 0.25);
    writeSound(path("loud.wav"), {loud, quiet, loud, quiet});
    const HostRun run = host(dir, {"render", kBundle, path("loud.wav"), path("out.wav"), "--set",
                                   "MicL Omni Gain=6", "--set", "MicL Eight Gain=6"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("output 1: peak 3.5"), std::string::npos) << run.out;
    // The expected text runs across the line end, which ties the "yes" to the line just before
    // output 2.
    EXPECT_NE(run.out.find("dBFS, clipped: yes\noutput 2: peak -12.04 dBFS, clipped: no\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("plug-in clip light: on\n"), std::string::npos) << run.out;
}

TEST_F(HostCommandLine, SavedStateRestoresToAnIdenticalRender)
{
    const std::string input = capsules();
    const std::vector<std::string> settings = {
        "--set", "Mid Frequency=2000", "--set", "Low Type=1", "--set", "MicR Eight Gain=-4.5"};
    std::vector<std::string> first = {"render",        kBundle,        input,
                                      path("set.wav"), "--save-state", path("state.elck")};
    first.insert(first.end(), settings.begin(), settings.end());
    ASSERT_EQ(host(dir, first).status, 0);
    // The record's size follows the number of controls: 228 bytes for the 14 here and 204 for the
    // 12 of the mono edition, so 12 bytes more per control.
    EXPECT_EQ(contents(path("state.elck")).size(), 228u);

    // The render without settings is the counterpart for the last check: if the settings made no
    // difference to the sound, a state that was ignored would pass as restored.
    ASSERT_EQ(host(dir, {"render", kBundle, input, path("default.wav")}).status, 0);
    for (const char* mode : {"token task", "no token task"}) {
        SCOPED_TRACE(mode);
        std::vector<std::string> restore = {
            "render", kBundle, input, path("restored.wav"), "--load-state", path("state.elck")};
        if (std::string(mode) == "no token task") {
            restore.push_back("--no-token-task");
        }
        const HostRun run = host(dir, restore);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(contents(path("restored.wav")), contents(path("set.wav")));
    }
    EXPECT_NE(contents(path("default.wav")), contents(path("set.wav")));
}

TEST_F(HostCommandLine, ChunkWritesTheRecordTheLibraryGives)
{
    ASSERT_EQ(host(dir, {"chunk", kBundle, "elck", path("state.elck")}).status, 0);
    const std::string state = contents(path("state.elck"));
    ASSERT_EQ(state.size(), 228u);
    EXPECT_EQ(state.substr(56, 4), std::string("\x01\x01\x01\x01", 4));
    // The explicit length keeps the zero bytes; built from the bare literal, the string would end
    // after two characters.
    EXPECT_EQ(state.substr(60, 4), std::string("d_\0\0", 4));

    const HostRun run =
        host(dir, {"chunk", kBundle, "Tsvs", path("settings.bin"), "--set", "Low Type=1"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string settings = contents(path("settings.bin"));
    // The first control's value sits at byte 56, and the controls take four bytes apiece from
    // there: 56 + 14 * 4 = 112.
    ASSERT_EQ(settings.size(), 112u);
    // 1.0 as a 32-bit float is 0x3F800000, stored with the low byte first.
    EXPECT_EQ(settings.substr(56, 4), std::string("\0\0\x80\x3F", 4)) << "Low Type 1.0";
}

// A change at 0.25 s cannot touch what came out before it, and it is heard after it.
TEST_F(HostCommandLine, AutomationAppliesAtItsTime)
{
    const std::string input = capsules();
    // The comment line, the blank line and the spaces around the fields are there to be accepted
    // by the parser. The stream is a temporary, closed at the end of the statement, so the file is
    // complete before the host starts.
    std::ofstream(path("automation.txt")) << "# time, control, value\n"
                                          << "\n"
                                          << "0.25,MicL Omni Gain,-6\n"
                                          << "0.25, MicL Eight Gain , -6\n";
    ASSERT_EQ(host(dir, {"render", kBundle, input, path("plain.wav")}).status, 0);
    const HostRun run = host(dir, {"render", kBundle, input, path("automated.wav"), "--automation",
                                   path("automation.txt")});
    ASSERT_EQ(run.status, 0) << run.err;
    const Channels plain = readSound(path("plain.wav"));
    const Channels automated = readSound(path("automated.wav"));
    // Sample 12000. The renders are not compensated, so the input from that point on comes out
    // 8192 samples later, at 20192.
    const size_t change = kRate / 4;
    EXPECT_EQ(worstDifference(plain[0], automated[0], 0, change), 0.0);
    // At -6 dB the 0.5 wave falls to about 0.25, so the difference peaks near 0.25, well over 0.1.
    EXPECT_GT(worstDifference(plain[0], automated[0], change + 8192, plain[0].size()), 0.1);
    EXPECT_EQ(plain[1], automated[1]) << "the right microphone's gains did not change";
}

// Every refusal: one line on standard error, a non-zero exit, and the output file as it was.
TEST_F(HostCommandLine, RefusesBadInputWithOneLineAndTouchesNoOutput)
{
    const std::string input = capsules();
    writeSound(path("stereo.wav"), {tone(440, 0.5), tone(440, 0.5)});
    writeSound(path("mono.wav"), {tone(440, 0.5)});
    std::ofstream(path("not-sound.wav")) << "just text\n";
    std::ofstream(path("short.elck")) << "too short";
    ASSERT_EQ(host(dir, {"chunk", kBundle, "elck", path("state.elck")}).status, 0);
    std::string state = contents(path("state.elck"));
    // Replaces the four bytes at offset 8 and keeps the length, so the size is still right and the
    // refusal must come from the manufacturer check.
    std::ofstream(path("foreign.elck"), std::ios::binary)
        << state.substr(0, 8) << "Xtrn" << state.substr(12);
    std::ofstream(path("cut.elck"), std::ios::binary) << state.substr(0, 100);
    std::ofstream(path("automation.txt")) << "0.1,Low Type,0.5\n0.2 Low Type 0.5\n";
    // A bundle with the right layout whose executable is a real library but no plug-in, so the
    // host gets past finding the file and must refuse it for what it is. The executable bears the
    // bundle's name without the extension.
    const std::string fakeBundle = path("Fake.dpm");
    std::filesystem::create_directories(fakeBundle + "/Contents/" TESSAVINE_BUNDLE_PLATFORM_FOLDER);
    std::filesystem::copy_file(CORE_FOUNDATION_LIBRARY,
                               fakeBundle + "/Contents/" TESSAVINE_BUNDLE_PLATFORM_FOLDER "/Fake");
    std::filesystem::create_directories(path("Empty.dpm"));

    const std::string out = path("out.wav");
    struct Case
    {
        std::vector<std::string> arguments;
        const char* reason;
    };
    // A row breaks one thing in an otherwise usable command, so that the expected reason is not
    // hidden behind another fault.
    const std::vector<Case> cases = {
        {{"render", path("Missing.dpm"), input, out}, "no plug-in bundle at"},
        {{"render", path("Empty.dpm"), input, out}, "holds no plug-in executable"},
        {{"render", fakeBundle, input, out}, "is not a plug-in"},
        {{"render", kFailingBundle, input, out}, "NewMachOPlugIn answered -7053"},
        {{"render", kBundle, path("stereo.wav"), out}, "has 2 channels; the plug-in takes 4"},
        {{"render", kBundle, path("mono.wav"), out}, "has 1 channel; the plug-in takes 4"},
        {{"render", kBundle, path("not-sound.wav"), out}, "cannot read"},
        {{"render", kBundle, path("missing.wav"), out}, "cannot read"},
        {{"render", kBundle, input, out, "--set", "Low Tone=1"},
         "no control named 'Low Tone'; did you mean 'Low Type'?"},
        {{"render", kBundle, input, out, "--set", "Low Type=1.5"}, "outside its range 0 to 1"},
        {{"render", kBundle, input, out, "--set", "Low Type=much"}, "is not a number"},
        {{"render", kBundle, input, out, "--set", "Low Type"}, "takes NAME=VALUE"},
        {{"render", kBundle, input, out, "--load-state", path("short.elck")},
         "shorter than a header"},
        {{"render", kBundle, input, out, "--load-state", path("cut.elck")},
         "size field says 228 bytes, the file holds 100"},
        {{"render", kBundle, input, out, "--load-state", path("foreign.elck")},
         "this state comes from manufacturer"},
        {{"render", kBundle, input, out, "--automation", path("automation.txt")},
         "automation.txt:2: expected 'seconds,control name,plain value'"},
        {{"render", kBundle, input, out, "--block", "0"}, "--block takes 1 to 65536"},
        {{"render", kBundle, input, path("no/such/folder/out.wav")}, "cannot write"},
        {{"render", kBundle, input}, "render takes IN.wav OUT.wav, or OUT.wav with --inputs"},
        {{"mix", kBundle}, "unknown command 'mix'"},
        {{"chunk", kBundle, "elc", out}, "four printable characters"},
        {{"chunk", kBundle, "Xxxx", out}, "the plug-in has no chunk 'Xxxx'"},
        {{"draw", kBundle, path("no/such/folder/out.png")}, "cannot write"},
        {{"draw", kBundle, out, "--set", "Low Type=2"}, "outside its range 0 to 1"},
    };
    for (const Case& c : cases) {
        // A row needs at least two arguments for this label; the fifth is added when there is one.
        SCOPED_TRACE(c.arguments[1] + " " + (c.arguments.size() > 4 ? c.arguments[4] : ""));
        // Written anew for each case, so damage done by one case cannot be taken for another's. An
        // output that already exists must survive a refusal, which rules out truncating it before
        // the input has been checked.
        std::ofstream(out) << "as it was";
        const HostRun run = host(dir, c.arguments);
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(contents(out), "as it was");
    }
    // rfind with position 0 tests for a prefix. Names starting with .out.wav. would be partial
    // outputs kept under a temporary name; the files that capture the host's streams are named
    // differently and are removed after each run.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_NE(entry.path().filename().string().rfind(".out.wav.", 0), 0u)
            << "a temporary file was left behind: " << entry.path();
    }
}

// A pixel of a PNG file, as 0xAARRGGBB (premultiplied); 0 when there is no such pixel.
uint32_t pngPixel(const std::string& path, int x, int y, int* width = nullptr,
                  int* height = nullptr)
{
    // When the file cannot be read, cairo returns a surface in an error state instead of a null
    // pointer, so the status tells success and the destroy at the end is right in both cases.
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    uint32_t pixel = 0;
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
        const int w = cairo_image_surface_get_width(image);
        const int h = cairo_image_surface_get_height(image);
        // Width and height are asked for together: a caller that passes `width` must pass
        // `height`. Neither is written when the file cannot be read.
        if (width != nullptr) {
            *width = w;
            *height = h;
        }
        // Only the upper bounds are tested, so x and y must not be negative.
        if (x < w && y < h) {
            cairo_surface_flush(image);
            // The stride counts bytes and may exceed four times the width, so the row is found
            // through a byte pointer and then read as 32-bit pixels.
            const unsigned char* row =
                cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
            pixel = reinterpret_cast<const uint32_t*>(row)[x];
        }
    }
    cairo_surface_destroy(image);
    return pixel;
}

TEST_F(HostCommandLine, DrawsTheEditorWindowWithTheSettingsItWasGiven)
{
    const std::string off = path("off.png");
    const std::string on = path("on.png");
    HostRun run = host(dir, {"draw", kBundle, off});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("780 x 380"), std::string::npos) << run.out;
    run = host(dir, {"draw", kBundle, on, "--set", "Proximity Compensation=1"});
    ASSERT_EQ(run.status, 0) << run.err;

    // These stay zero unless the image is read, so an unreadable file fails the size checks below.
    int width = 0;
    int height = 0;
    // Outside every control the window shows the bundle's background image.
    const std::string back = std::string(kBundle) + "/Contents/Resources/back.png";
    EXPECT_EQ(pngPixel(off, 400, 10, &width, &height), pngPixel(back, 400, 10));
    EXPECT_EQ(width, 780);
    EXPECT_EQ(height, 380);
    // The proximity button (77, 328, 129, 345.5) shows the setting; the rest stays.
    EXPECT_NE(pngPixel(off, 90, 333), pngPixel(on, 90, 333));
    EXPECT_EQ(pngPixel(off, 400, 10), pngPixel(on, 400, 10));

    // The mono bundle draws its window too, with its shorter level block.
    run = host(dir, {"draw", kMonoBundle, path("mono.png")});
    ASSERT_EQ(run.status, 0) << run.err;
}

TEST_F(HostCommandLine, InfoReportsTheMonoEdition)
{
    const HostRun run = host(dir, {"info", kMonoBundle});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* text :
         {"plug-in:        Tessavine\n", "type ID 'Tsvm', product ID 'Tsvm'\n",
          "2 in (stem format 1), 2 out (stem format 1), side-chain stem format 0\n",
          "latency:        8192 samples", "inputs:         1 omni, 2 figure-eight\n",
          "controls:       12 ", "        1 KRT 4C\n",
          "  11  Mic Omni Gain            -6 to 6 dB         0.1    0 dB             0\n",
          "  12  Mic Eight Gain           -6 to 6 dB         0.1    0 dB             0\n"}) {
        EXPECT_NE(run.out.find(text), std::string::npos) << text << "\nin:\n" << run.out;
    }
    ASSERT_EQ(host(dir, {"chunk", kMonoBundle, "Tsvm", path("settings.bin")}).status, 0);
    // The same layout as the stereo settings, with two controls fewer: 56 + 12 * 4 = 104.
    EXPECT_EQ(contents(path("settings.bin")).size(), 104u);
}

// Omni and figure-eight of one microphone in; its result, the wave from ahead, on both outputs.
TEST_F(HostCommandLine, RendersTheMonoEditionOntoBothOutputs)
{
    const std::vector<float> wave = tone(440, 0.5);
    writeSound(path("mono.wav"), {wave, wave});
    // Setting the omni gain to 0 dB, its default, changes nothing in the sound; it checks that
    // this edition's control name is accepted.
    const HostRun run = host(dir, {"render", kMonoBundle, path("mono.wav"), path("out.wav"),
                                   "--compensate", "--set", "Mic Omni Gain=0"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Channels out = readSound(path("out.wav"));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1], out[0]);
    EXPECT_LT(worstDifference(out[0], wave, 8192, 20000), 1e-4);

    // The four-channel input of the stereo tests does not fit here; the host must refuse it and
    // not drop channels by itself.
    const HostRun refused = host(dir, {"render", kMonoBundle, capsules(), path("four.wav")});
    EXPECT_NE(refused.status, 0);
    EXPECT_NE(refused.err.find("has 4 channels; the plug-in takes 2"), std::string::npos)
        << refused.err;
}
