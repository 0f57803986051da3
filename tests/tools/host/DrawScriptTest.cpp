// tessavine-host draw with scripted runs, on both bundles: audio played before the picture
// reaches the meters and LEDs through the editor's own idle timer; clicks and drags given as
// window events reach the host controls, the saved state and the picture as the same settings
// given with --set do; partial redraws in a window taller than the editor land where a full
// redraw puts them.

#include "HostRun.h"
#include "Pictures.h"

#include <pluginlib/ChunkDataParser.h>
#include <pluginlib/SFicPlugInChunk.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using namespace tessavine::test;

namespace {

struct Edition
{
    const char* name;
    std::string bundle;
    int inputs;
    int omniMeterLeft;  // the left (or only) microphone's omni meter column
    int eightMeterLeft; // and its figure-eight column
    int omniKnobX;      // the middle of that omni capsule's gain knob (at y 270)
    const char* omniGain;
};

void PrintTo(const Edition& edition, std::ostream* out)
{
    *out << edition.name;
}

const Edition kEditions[] = {{"stereo", kBundle, 4, 17, 85, 26, "MicL Omni Gain"},
                             {"mono", kMonoBundle, 2, 30, 96, 22, "Mic Omni Gain"}};

// Meter and LED rows of the window (the columns are 21 pixels wide).
constexpr int kColumnWidth = 21;
constexpr int kLedTop = 73;
constexpr int kMeterTop = 86;
constexpr int kMeterBottom = 257;
// The proximity button's middle.
constexpr int kProximityX = 103;
constexpr int kProximityY = 336;

// The control-state record's host values, one per control in control order.
std::vector<double> savedControls(const std::string& path)
{
    const std::string record = contents(path);
    ChunkDataParser parser;
    if (record.size() <= size_t(kChunkHeaderSize) ||
        !parser.parse(reinterpret_cast<const unsigned char*>(record.data()) + kChunkHeaderSize,
                      record.size() - size_t(kChunkHeaderSize))) {
        ADD_FAILURE() << "no control state in " << path;
        return {};
    }
    std::vector<double> values;
    for (const ChunkDataParser::Entry& entry : parser.entries()) {
        values.push_back(entry.value);
    }
    return values;
}

// "changed by the events: NAME=VALUE" of a draw's report, as a number; NaN when missing.
double changed(const HostRun& run, const std::string& name)
{
    const std::string marker = "changed by the events: " + name + "=";
    const auto at = run.out.find(marker);
    return at == std::string::npos ? std::nan("")
                                   : std::strtod(run.out.c_str() + at + marker.size(), nullptr);
}

class DrawScript : public testing::TestWithParam<Edition>
{
protected:
    TempDirectory dir;

    std::string path(const std::string& name) const { return dir.path() + "/" + name; }

    HostRun draw(const std::string& picture, std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), {"draw", GetParam().bundle, path(picture)});
        const HostRun run = host(dir, arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        return run;
    }
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Editions, DrawScript, testing::ValuesIn(kEditions),
                         [](const testing::TestParamInfo<Edition>& info) {
                             return std::string(info.param.name);
                         });

// Omni at -20 dB and figure-eight over full scale on the (left) microphone: the omni meter
// lights its lower part and no LED, the figure-eight meter is full and its LED lit, which only
// the editor's idle timer shows: it runs when the host's run loop does.
TEST_P(DrawScript, AfterAudioTheMetersAndLEDsShowTheLevels)
{
    const Edition& edition = GetParam();
    Channels input(size_t(edition.inputs), std::vector<float>(24000, 0.0f));
    input[0] = tone(1000, 0.1);
    input[edition.inputs == 4 ? 2 : 1] = tone(1000, 1.5);
    writeSound(path("in.wav"), input);
    draw("silent.png", {});
    const HostRun run = draw("played.png", {"--input", path("in.wav")});
    EXPECT_NE(run.out.find("played '" + path("in.wav") + "' through the plug-in: 24000 frames"),
              std::string::npos)
        << run.out;

    const Picture silent = readPicture(path("silent.png"));
    const Picture played = readPicture(path("played.png"));
    const int quarter = (kMeterBottom - kMeterTop) / 4;
    struct Band
    {
        const char* name;
        int left, top, bottom;
        bool lit;
    };
    const Band bands[] = {
        {"omni LED", edition.omniMeterLeft, kLedTop, kMeterTop, false},
        {"omni meter, top quarter", edition.omniMeterLeft, kMeterTop, kMeterTop + quarter, false},
        {"omni meter, bottom quarter", edition.omniMeterLeft, kMeterBottom - quarter, kMeterBottom,
         true},
        {"eight LED", edition.eightMeterLeft, kLedTop, kMeterTop, true},
        {"eight meter, top quarter", edition.eightMeterLeft, kMeterTop, kMeterTop + quarter, true},
    };
    for (const Band& band : bands) {
        const int right = band.left + kColumnWidth;
        EXPECT_EQ(played.area(band.left, band.top, right, band.bottom) !=
                      silent.area(band.left, band.top, right, band.bottom),
                  band.lit)
            << band.name;
    }
}

// The click goes through the window to the button, the button's edit through the host control
// and back to the window: once the editor's idle timer has redrawn what the new value marked,
// the same picture and the same saved state as the setting itself.
// In a 780 x 402 window the partial redraws the click causes land where the full redraw of a
// window opened with the setting puts them, and the editor sits where it does in its own
// 780 x 380 window.
TEST_P(DrawScript, AClickOnTheProximityButtonIsTheSameAsSettingIt)
{
    for (const std::string window : {"780x380", "780x402"}) {
        SCOPED_TRACE(window);
        const HostRun clicked =
            draw("clicked.png",
                 {"--window", window, "--event",
                  "click " + std::to_string(kProximityX) + " " + std::to_string(kProximityY),
                  "--event", "idle 100", "--save-state", path("clicked.bin")});
        EXPECT_EQ(changed(clicked, "Proximity Compensation"), 1.0) << clicked.out;
        draw("set.png", {"--window", window, "--set", "Proximity Compensation=1", "--save-state",
                         path("set.bin")});
        EXPECT_EQ(contents(path("clicked.bin")), contents(path("set.bin")));
        const Picture a = readPicture(path("clicked.png"));
        const Picture b = readPicture(path("set.png"));
        EXPECT_EQ(a.height, window == "780x380" ? 380 : 402);
        EXPECT_TRUE(a.pixels == b.pixels);
        std::rename(path("set.png").c_str(), path("set-" + window + ".png").c_str());
    }
    const Picture own = readPicture(path("set-780x380.png"));
    const Picture tall = readPicture(path("set-780x402.png"));
    EXPECT_TRUE(tall.area(0, 0, 780, 380) == own.pixels);
}

// The Mid handle starts at 1000 Hz, Type 0.5: centre (181 + 328.47, 54 + 145). A drag by
// (+60, -71) moves its centre as far: frequency 20 * 10^(388.47 / 580 * 3) = 1000 *
// 10^(180 / 580) Hz, Type (287 - 74) / 284 = 0.75.
TEST_P(DrawScript, ADragOnAGraphHandleSetsItsTypeAndFrequency)
{
    draw("before.png", {"--save-state", path("before.bin")});
    const HostRun run =
        draw("after.png", {"--event", "drag 509 199 569 128", "--save-state", path("after.bin")});
    const double frequency = 1000.0 * std::pow(10.0, 180.0 / 580.0);
    EXPECT_NEAR(changed(run, "Mid Frequency"), frequency, 0.01) << run.out;
    EXPECT_NEAR(changed(run, "Mid Type"), 0.75, 1e-6) << run.out;

    // The host range spans each parameter's range linearly.
    const auto plain = [](double hostValue, double min, double max) {
        return min + (hostValue + 2147483648.0) / 4294967295.0 * (max - min);
    };
    const std::vector<double> before = savedControls(path("before.bin"));
    const std::vector<double> after = savedControls(path("after.bin"));
    ASSERT_EQ(after.size(), before.size());
    ASSERT_GE(after.size(), 4u);
    EXPECT_NEAR(plain(after[2], 0, 1), 0.75, 1e-6) << "Mid Type";
    EXPECT_NEAR(plain(after[3], 200, 3000), frequency, 0.01) << "Mid Frequency";
    for (size_t i = 0; i < after.size(); ++i) {
        if (i != 2 && i != 3) {
            EXPECT_EQ(after[i], before[i]) << "control " << i + 1;
        }
    }
}

// What the editor draws piece by piece after a drag of a handle, a click on a button or a
// drag of the three handles together comes, once its idle timer has run, to what one full
// drawing of the state they leave shows, in a window of its own size and in a taller one.
TEST_P(DrawScript, PartialRedrawsComeToTheFullDrawingOfTheState)
{
    for (const std::string window : {"780x380", "780x402"}) {
        for (const std::string event :
             {"drag 509 199 569 128", "click 103 336", "drag 700 199 650 150 shift"}) {
            SCOPED_TRACE(window + ", " + event);
            draw("edited.png", {"--window", window, "--event", event, "--event", "idle 100",
                                "--save-state", path("edited.state")});
            draw("full.png", {"--window", window, "--load-state", path("edited.state")});
            EXPECT_TRUE(readPicture(path("edited.png")).pixels ==
                        readPicture(path("full.png")).pixels);
        }
    }
}

// Modifier words reach the editor as the Conventions' bits: Control makes a handle's drag
// fine (50 pixels move it 5: 1000 * 10^(15 / 580) Hz), Shift drags the three handles together
// (20 pixels up: Type (287 - 125) / 284), Option-click puts a knob back to 0 dB, and Shift
// makes an arrow key's step fine (0.12 dB).
TEST_P(DrawScript, ModifiersReachTheEditorAsItsButtonAndKeyBits)
{
    const double groupType = 162.0 / 284.0;
    const std::string knob = std::to_string(GetParam().omniKnobX) + " 270";
    const std::string gain = GetParam().omniGain;
    struct Case
    {
        std::vector<std::string> events;
        std::vector<std::pair<std::string, double>> changes; // every control that changes
    };
    const Case cases[] = {
        {{"drag 509 199 559 199 control"}, {{"Mid Frequency", 1000 * std::pow(10.0, 15.0 / 580)}}},
        {{"drag 509 199 509 179 shift"},
         // The handles' frequencies come back through their pixels, a float's width off.
         {{"Low Type", groupType},
          {"Mid Type", groupType},
          {"High Type", groupType},
          {"Mid Frequency", 1000}}},
        {{"wheel " + knob + " 2", "click " + knob + " option"}, {}},
        {{"click " + knob, "key up shift"}, {{gain, 0.12}}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments;
        std::string script;
        for (const std::string& event : c.events) {
            arguments.insert(arguments.end(), {"--event", event});
            script += event + "; ";
        }
        SCOPED_TRACE(script);
        const HostRun run = draw("out.png", arguments);
        for (const auto& [name, value] : c.changes) {
            EXPECT_NEAR(changed(run, name), value, 1e-3 * std::max(1.0, value)) << name;
        }
        for (const std::string name :
             {"Low Type", "Mid Type", "High Type", "Mid Frequency", gain.c_str()}) {
            const bool expected =
                std::any_of(c.changes.begin(), c.changes.end(),
                            [&](const auto& change) { return change.first == name; });
            EXPECT_EQ(!std::isnan(changed(run, name)), expected) << name << "\n" << run.out;
        }
    }
}

TEST_P(DrawScript, RefusesEventsItCannotReadAndWritesNothing)
{
    for (const std::string event : {"click 10", "click 10 20 hyper", "drag 1 2 3 x", "key f13",
                                    "idle -5", "click 900 20", "jump 1 2"}) {
        SCOPED_TRACE(event);
        const HostRun run = host(dir, {"draw", GetParam().bundle, path("out.png"), "--event", event,
                                       "--save-state", path("out.bin")});
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.err.find(event), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        EXPECT_EQ(contents(path("out.png")), "");
        EXPECT_EQ(contents(path("out.bin")), "");
    }
}
