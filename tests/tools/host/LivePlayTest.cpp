// tessavine-host play under real servers: an X server (Xvfb) for its window, JACK (its dummy
// driver) for its sound, both started by scripts/test. The window opens at the editor's size,
// input sent through the X server's test extension changes the state as the same scripted
// events of `draw` do, a screenshot of the window is `draw`'s picture of the same state, and
// audio flows through JACK for the whole run, into the recording and onto the meters.
//
// Without the servers these tests say so and are skipped, unless scripts/test started them
// (TESSAVINE_LIVE_SERVERS set): then a missing server fails them.

#include "HostRun.h"
#include "Pictures.h"
#include "ShellCommand.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <thread>
#include <vector>

using namespace tessavine::test;

namespace {

// How often and how long a test looks for what the window should come to show. The bound
// only ends a failing test; a passing one goes on as soon as the window shows it.
constexpr int kLooks = 200;
constexpr auto kBetweenLooks = std::chrono::milliseconds(50);

std::string quoted(const std::string& text)
{
    return "'" + text + "'";
}

bool serversPromised()
{
    return std::getenv("TESSAVINE_LIVE_SERVERS") != nullptr;
}

bool haveDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display && *display &&
           runShell("xdotool getdisplaygeometry >/dev/null 2>&1").status == 0;
}

bool haveJack()
{
    return runShell("JACK_NO_START_SERVER=1 jack_wait -c 2>/dev/null | grep -qx running").status ==
           0;
}

#define REQUIRE_SERVER(present, what)                                                              \
    do {                                                                                           \
        if (!(present)) {                                                                          \
            if (serversPromised()) {                                                               \
                FAIL() << "scripts/test started " what ", but this test cannot reach it";          \
            }                                                                                      \
            GTEST_SKIP() << "no " what ": run scripts/test, or start one";                         \
        }                                                                                          \
    } while (false)

// The host running in the background, its output going to files in `dir`.
class LiveHost
{
public:
    LiveHost(const TempDirectory& dir, const std::vector<std::string>& arguments)
        : out(dir.path() + "/.live-stdout"), err(dir.path() + "/.live-stderr")
    {
        child = fork();
        if (child == 0) {
            std::vector<char*> argv{const_cast<char*>(kHost.c_str())};
            for (const std::string& a : arguments) {
                argv.push_back(const_cast<char*>(a.c_str()));
            }
            argv.push_back(nullptr);
            dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
            dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
            execv(kHost.c_str(), argv.data());
            _exit(127);
        }
    }
    ~LiveHost()
    {
        if (child > 0) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
    }

    // Waits for the host to end; a host still running after 60 s is killed (status -1).
    HostRun finish()
    {
        int status = 0;
        for (int look = 0; look < 1200 && waitpid(child, &status, WNOHANG) == 0; ++look) {
            std::this_thread::sleep_for(kBetweenLooks);
        }
        if (waitpid(child, &status, WNOHANG) == 0) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            status = -1;
        }
        child = -1;
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, contents(out), contents(err)};
    }

    // The X window of the host's plug-in window, once it is mapped ("" when it never is).
    std::string window() const
    {
        const ShellRun run =
            runShell("timeout 30 xdotool search --sync --onlyvisible --name 'tessavine-host play' "
                     "2>/dev/null | head -n 1");
        return run.out.substr(0, run.out.find('\n'));
    }

private:
    std::string out;
    std::string err;
    pid_t child = -1;
};

void xdotool(const std::string& arguments)
{
    EXPECT_EQ(runShell("xdotool " + arguments).status, 0) << arguments;
}

// Escape, with the pointer in the window's empty top-left corner, so that the key goes there.
void pressEscape(const std::string& window)
{
    xdotool("mousemove --window " + window + " 4 4 key Escape");
}

Picture screenshot(const std::string& window, const std::string& path)
{
    runShell("import -window " + window + " " + quoted(path) + " 2>/dev/null");
    return readPicture(path);
}

// Looks at the window until `wanted` says it shows what it should; false when it never does.
template <typename Wanted>
bool windowComesToShow(const std::string& window, const std::string& path, Wanted wanted)
{
    for (int look = 0; look < kLooks; ++look) {
        if (wanted(screenshot(window, path))) {
            return true;
        }
        std::this_thread::sleep_for(kBetweenLooks);
    }
    return false;
}

struct Edition
{
    const char* name;
    std::string bundle;
    int inputs;
};

void PrintTo(const Edition& edition, std::ostream* out)
{
    *out << edition.name;
}

const Edition kEditions[] = {{"stereo", kBundle, 4}, {"mono", kMonoBundle, 2}};

class LivePlay : public testing::TestWithParam<Edition>
{
protected:
    TempDirectory dir;

    std::string path(const std::string& name) const { return dir.path() + "/" + name; }

    // Seconds of the edition's inputs, each a tone at `amplitude`.
    std::string recording(const std::string& name, double seconds, double amplitude)
    {
        Channels channels(size_t(GetParam().inputs),
                          tone(1000, amplitude, size_t(seconds * kRate)));
        writeSound(path(name), channels);
        return path(name);
    }
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Editions, LivePlay, testing::ValuesIn(kEditions),
                         [](const testing::TestParamInfo<Edition>& info) {
                             return std::string(info.param.name);
                         });

TEST_P(LivePlay, WithoutADisplayItSaysSoAndWritesNothing)
{
    const std::string input = recording("in.wav", 0.5, 0.1);
    const char* display = std::getenv("DISPLAY");
    const std::string kept = display ? display : "";
    unsetenv("DISPLAY");
    const HostRun run = host(dir, {"play", GetParam().bundle, input, "--no-audio", "--output",
                                   path("out.wav"), "--save-state", path("out.state")});
    if (!kept.empty()) {
        setenv("DISPLAY", kept.c_str(), 1);
    }
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("X display"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    EXPECT_EQ(contents(path("out.wav")), "");
    EXPECT_EQ(contents(path("out.state")), "");
}

TEST_P(LivePlay, WithoutAnAudioDeviceItSaysSoAndWritesNothing)
{
    REQUIRE_SERVER(haveDisplay(), "an X server");
    const std::string input = recording("in.wav", 0.5, 0.1);
    // A JACK server of that name never runs, and none may be started for it.
    setenv("JACK_NO_START_SERVER", "1", 1);
    const char* server = std::getenv("JACK_DEFAULT_SERVER");
    const std::string kept = server ? server : "";
    setenv("JACK_DEFAULT_SERVER", "tessavine-no-such-server", 1);
    const HostRun run = host(dir, {"play", GetParam().bundle, input, "--audio-api", "jack",
                                   "--output", path("out.wav"), "--save-state", path("out.state")});
    kept.empty() ? unsetenv("JACK_DEFAULT_SERVER") : setenv("JACK_DEFAULT_SERVER", kept.c_str(), 1);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("no audio output device"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    EXPECT_EQ(contents(path("out.wav")), "");
    EXPECT_EQ(contents(path("out.state")), "");
}

// A click on the proximity button and a drag of the Mid handle, sent through the X server as
// a person makes them: the window opens at the editor's size, after each it shows what `draw`
// shows for the same events, and the state saved when the window closes is the one the same
// scripted events leave.
TEST_P(LivePlay, TheWindowTakesInputAsTheScriptedEventsDo)
{
    REQUIRE_SERVER(haveDisplay(), "an X server");
    const std::string silence = recording("silence.wav", 1.0, 0.0);
    const std::string bundle = GetParam().bundle;
    host(dir,
         {"draw", bundle, path("clicked.png"), "--event", "click 103 336", "--event", "idle 100"});
    host(dir,
         {"draw", bundle, path("edited.png"), "--event", "click 103 336", "--event",
          "drag 509 199 569 128", "--event", "idle 100", "--save-state", path("edited.state")});
    const Picture clicked = readPicture(path("clicked.png"));
    ASSERT_EQ(clicked.width, 780);

    LiveHost live(dir, {"play", bundle, silence, "--no-audio", "--save-state", path("live.state")});
    const std::string window = live.window();
    ASSERT_FALSE(window.empty()) << "no window";
    const ShellRun geometry = runShell("xdotool getwindowgeometry " + window);
    EXPECT_NE(geometry.out.find("Geometry: 780x380"), std::string::npos) << geometry.out;

    xdotool("mousemove --window " + window + " 103 336 click 1");
    EXPECT_TRUE(windowComesToShow(window, path("shot.png"), [&](const Picture& shot) {
        return shot.pixels == clicked.pixels;
    })) << "the window never showed draw's picture of the click (last look: shot.png)";
    xdotool("mousemove --window " + window + " 509 199 mousedown 1 mousemove --window " + window +
            " 539 163 mousemove --window " + window + " 569 128 mouseup 1");
    const Picture edited = readPicture(path("edited.png"));
    EXPECT_TRUE(windowComesToShow(window, path("shot.png"), [&](const Picture& shot) {
        return shot.pixels == edited.pixels;
    })) << "the window never showed draw's picture of the drag (last look: shot.png)";
    pressEscape(window);
    const HostRun run = live.finish();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(contents(path("live.state")), contents(path("edited.state")));
}

// The window follows the host's own changes: a setting given at the start and an automation
// event met while the recording plays.
TEST_P(LivePlay, TheWindowFollowsSettingsAndAutomation)
{
    REQUIRE_SERVER(haveDisplay(), "an X server");
    const std::string silence = recording("silence.wav", 1.0, 0.0);
    const std::string bundle = GetParam().bundle;
    host(dir, {"draw", bundle, path("expected.png"), "--set", "Mid Type=1", "--set",
               "Proximity Compensation=1"});
    const Picture expected = readPicture(path("expected.png"));
    const std::string automation = dir.write("automation.txt", "0.25,Proximity Compensation,1\n");

    LiveHost live(dir, {"play", bundle, silence, "--no-audio", "--set", "Mid Type=1",
                        "--automation", automation});
    const std::string window = live.window();
    ASSERT_FALSE(window.empty()) << "no window";
    EXPECT_TRUE(windowComesToShow(window, path("shot.png"), [&](const Picture& shot) {
        return shot.pixels == expected.pixels;
    })) << "the window never showed the automated value (last look: shot.png)";
    pressEscape(window);
    EXPECT_EQ(live.finish().status, 0);
}

// Three seconds of a -6 dB tone through JACK at 256-frame buffers: every frame of the run is
// played and recorded, the recording carries the tone after the plug-in's latency, the meters
// light, and nothing on the audio thread allocates; the underruns the device reports are
// recorded.
TEST_P(LivePlay, PlaysThroughJackForTheWholeRun)
{
    REQUIRE_SERVER(haveDisplay(), "an X server");
    REQUIRE_SERVER(haveJack(), "a JACK server");
    const std::string input = recording("tone.wav", 1.0, 0.5);
    const std::string bundle = GetParam().bundle;
    host(dir, {"draw", bundle, path("silent.png")});
    const Picture silent = readPicture(path("silent.png"));

    LiveHost live(dir, {"play", bundle, input, "--audio-api", "jack", "--buffer", "256",
                        "--seconds", "3", "--output", path("played.wav")});
    const std::string window = live.window();
    ASSERT_FALSE(window.empty()) << "no window";
    EXPECT_TRUE(windowComesToShow(window, path("shot.png"), [&](const Picture& shot) {
        return shot.area(17, 86, 131, 257) != silent.area(17, 86, 131, 257);
    })) << "the meters never moved";
    const HostRun run = live.finish();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("256-frame buffers"), std::string::npos) << run.out;

    long long frames = 0, underruns = -1;
    const auto report = run.out.find("\nplayed ");
    ASSERT_NE(report, std::string::npos) << run.out;
    ASSERT_EQ(std::sscanf(run.out.c_str() + report, "\nplayed %lld", &frames), 1) << run.out;
    ASSERT_EQ(
        std::sscanf(run.out.c_str() + run.out.find("underruns: "), "underruns: %lld", &underruns),
        1);
    EXPECT_GE(frames, 3 * kRate);
    EXPECT_NE(run.out.find("allocations on the audio thread: 0\n"), std::string::npos) << run.out;
    // Underruns depend on how the machine schedules the server's thread, not on the plug-in
    // alone, so they are recorded with the result rather than asserted.
    RecordProperty("underruns", int(underruns));

    const Channels played = readSound(path("played.wav"));
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ((long long)played[0].size(), frames) << "every frame played is recorded";
    double early = 0, late = 0;
    for (size_t t = 0; t < played[0].size(); ++t) {
        (t < 8192 ? early : late) =
            std::max(t < 8192 ? early : late, double(std::fabs(played[0][t])));
    }
    EXPECT_EQ(early, 0.0) << "the plug-in's latency comes first";
    EXPECT_GT(late, 0.2);
}
