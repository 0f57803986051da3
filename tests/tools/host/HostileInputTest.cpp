// tessavine-host against hostile input, as an attacker or a careless user would try it:
// destinations that a rename must not replace, outputs that are inputs, endless and huge
// files, states of other plug-ins and chunks, bytes that would garble the terminal, and
// renders whose output is not finite.

#include "HostRun.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <vector>

using namespace tessavine::test;
namespace fs = std::filesystem;

namespace {

constexpr size_t kFrames = 24000; // 0.5 s

// True when every byte is printable ASCII or part of a UTF-8 letter of the Latin-1 page, but
// for the line's end: what a terminal shows as it is.
bool terminalSafe(const std::string& text)
{
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        const auto byte = uint8_t(text[i]);
        const bool latin = byte == 0xC3 && (uint8_t(text[i + 1]) & 0xC0) == 0x80;
        if (latin) {
            ++i;
        } else if (byte < 0x20 || byte >= 0x7F) {
            return false;
        }
    }
    return !text.empty() && text.back() == '\n';
}

bool isDotFile(const fs::directory_entry& entry)
{
    return entry.path().filename().string().rfind('.', 0) == 0;
}

class HostileInput : public ::testing::Test
{
protected:
    HostileInput()
    {
        writeSound(in, capsules());
        EXPECT_EQ(host(dir, {"chunk", kBundle, "elck", state}).status, 0);
    }

    std::string path(const std::string& name) const { return dir.path() + "/" + name; }
    static Channels capsules()
    {
        const auto left = tone(440, 0.5, kFrames);
        const auto right = tone(1250, 0.25, kFrames);
        return {left, right, left, right};
    }
    // One line on standard error holding `reason`, a non-zero exit.
    static void expectRefusal(const HostRun& run, const std::string& reason)
    {
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.err.find(reason), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_TRUE(terminalSafe(run.err)) << run.err;
    }

    TempDirectory dir;
    const std::string in = path("in.wav");
    const std::string state = path("state.elck");
    const std::string out = path("out.wav");
};

} // namespace

// Each trap once was replaced, clobbered or written through. Refused now before the render,
// the regular files come out byte-identical and the special ones keep their kind.
TEST_F(HostileInput, RefusesDestinationsARenameMustNotReplace)
{
    fs::create_directory(path("folder"));
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0644), 0);
    fs::create_symlink(path("nowhere"), path("dangling.wav"));
    fs::create_symlink(path("folder"), path("folder-link"));
    fs::create_symlink(in, path("in-link.wav"));
    fs::create_hard_link(in, path("hard.wav"));
    std::ofstream(path("automation.txt")) << "0.1,Low Type,1\n";
    const std::string folderSpelling = path("folder/../in.wav");
    // A device node of the test's own, like /dev/null: were the host to replace it, the
    // machine's /dev/null stays whole. Making one takes privilege; without it, /dev/null
    // cannot be replaced either.
    const std::string device = mknod(path("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0
                                   ? path("null")
                                   : "/dev/null";

    struct Case
    {
        const char* name;
        std::vector<std::string> arguments;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"OUT a directory, state saved too",
         {"render", kBundle, in, path("folder"), "--save-state", state},
         "folder' is a directory; the host writes only regular files"},
        {"OUT a FIFO", {"render", kBundle, in, path("fifo")}, "fifo' is a FIFO"},
        {"OUT a device node",
         {"render", kBundle, in, device},
         "'" + device + "' is a character device"},
        {"OUT a dangling link",
         {"render", kBundle, in, path("dangling.wav")},
         "dangling.wav' is a symbolic link that leads to no file"},
        {"OUT a link to a directory",
         {"render", kBundle, in, path("folder-link")},
         "folder-link' is a symbolic link to '" + fs::canonical(path("folder")).string() +
             "', a directory"},
        {"state saved to a FIFO",
         {"render", kBundle, in, out, "--save-state", path("fifo")},
         "fifo' is a FIFO"},
        {"OUT is --save-state",
         {"render", kBundle, in, out, "--save-state", out},
         "OUT '" + out + "' and --save-state '" + out + "' are one file"},
        {"OUT is IN", {"render", kBundle, in, in}, "OUT '" + in + "' and IN '" + in + "' are one"},
        {"OUT a hard link of IN", {"render", kBundle, in, path("hard.wav")}, "are one file"},
        {"OUT IN spelled otherwise",
         {"render", kBundle, in, folderSpelling},
         "OUT '" + folderSpelling + "' and IN"},
        {"OUT a link to IN", {"render", kBundle, in, path("in-link.wav")}, "are one file"},
        {"--save-state is IN",
         {"render", kBundle, in, out, "--save-state", in},
         "--save-state '" + in + "' and IN"},
        {"OUT is --load-state",
         {"render", kBundle, in, state, "--load-state", state},
         "and --load-state"},
        {"OUT is --automation",
         {"render", kBundle, in, path("automation.txt"), "--automation", path("automation.txt")},
         "and --automation"},
        {"chunk into a directory", {"chunk", kBundle, "elck", path("folder")}, "is a directory"},
        {"draw onto a device node", {"draw", kBundle, device}, "is a character device"},
        {"draw OUT is --input", {"draw", kBundle, in, "--input", in}, "and --input"},
        {"draw OUT is --load-state",
         {"draw", kBundle, state, "--load-state", state},
         "and --load-state"},
        {"draw's state into a directory",
         {"draw", kBundle, out, "--save-state", path("folder")},
         "is a directory"},
    };
    std::ofstream(out) << "as it was";
    const std::map<std::string, std::string> before = {
        {in, contents(in)}, {state, contents(state)}, {out, contents(out)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRefusal(host(dir, c.arguments), c.reason);
        for (const auto& [file, bytes] : before) {
            EXPECT_EQ(contents(file), bytes) << file;
        }
        EXPECT_TRUE(fs::is_fifo(path("fifo")));
        EXPECT_TRUE(fs::is_character_file(device));
        EXPECT_TRUE(fs::is_directory(path("folder")));
        EXPECT_TRUE(fs::is_symlink(path("dangling.wav")));
        EXPECT_FALSE(fs::exists(path("nowhere")));
        EXPECT_TRUE(fs::is_empty(path("folder")));
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            EXPECT_FALSE(isDotFile(entry)) << "left behind: " << entry.path();
        }
    }
}

// A link to a regular file is followed: the file is replaced, the link stays. A state may be
// saved over the one it was loaded from, since that is read whole before the render.
TEST_F(HostileInput, FollowsALinkToItsFileAndUpdatesAStateInPlace)
{
    std::ofstream(path("target.wav")) << "old";
    fs::create_symlink("target.wav", path("link.wav"));
    ASSERT_EQ(host(dir, {"render", kBundle, in, out}).status, 0);
    HostRun run = host(dir, {"render", kBundle, in, path("link.wav")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::is_symlink(path("link.wav")));
    EXPECT_EQ(contents(path("target.wav")), contents(out));

    run = host(dir, {"render", kBundle, in, out, "--load-state", state, "--save-state", state,
                     "--set", "Low Type=1"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(
        host(dir, {"chunk", kBundle, "elck", path("expected.elck"), "--set", "Low Type=1"}).status,
        0);
    EXPECT_EQ(contents(state), contents(path("expected.elck")));
}

// Interrupted while it waits for its input, the host leaves no temporary file behind and
// still ends by the signal, as its caller expects.
TEST_F(HostileInput, AnInterruptedRenderLeavesNothingBehind)
{
    const std::string fifo = path("input.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        const pid_t child =
            startHost({"render", kBundle, fifo, out, "--save-state", path("saved.elck")});
        // The host opens its input only once its outputs are pending, so this open returns
        // when both temporary files exist. Should the host never open it, the alarm ends the
        // test instead of a hang.
        alarm(120);
        const int feed = open(fifo.c_str(), O_WRONLY);
        alarm(0);
        ASSERT_GE(feed, 0);
        kill(child, signal);
        int status = 0;
        waitpid(child, &status, 0);
        close(feed);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            EXPECT_FALSE(isDotFile(entry)) << "left behind: " << entry.path();
        }
        EXPECT_FALSE(fs::exists(out));
        EXPECT_FALSE(fs::exists(path("saved.elck")));
    }
}

// A name at the folder's limit leaves no room for a temporary name built around all of it.
TEST_F(HostileInput, WritesAnOutputWhoseNameIsAsLongAsAFolderTakes)
{
    const std::string longest = path(std::string(251, 'a') + ".wav");
    const HostRun run = host(dir, {"render", kBundle, in, longest});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readSound(longest).size(), 2u);
}

// An endless file and a huge sparse one are refused after at most the bound's worth of bytes.
TEST_F(HostileInput, ReadsStateAndAutomationFilesWithABound)
{
    const std::string sparse = path("sparse.bin");
    std::ofstream(sparse).close();
    fs::resize_file(sparse, uintmax_t(3) << 30);
    fs::create_directory(path("folder"));
    for (const char* option : {"--load-state", "--automation"}) {
        const std::string kind = std::string(option) == "--automation" ? "automation" : "state";
        for (const std::string& file : {std::string("/dev/zero"), sparse}) {
            SCOPED_TRACE(std::string(option) + " " + file);
            expectRefusal(host(dir, {"render", kBundle, in, out, option, file}),
                          "the " + kind + " file '" + file +
                              "' is larger than 16 MiB, the most the host reads");
        }
        expectRefusal(host(dir, {"render", kBundle, in, out, option, path("folder")}),
                      "file '" + path("folder") + "' is a directory");
    }
    EXPECT_FALSE(fs::exists(out));
}

// The plug-in library would answer a bare status for another plug-in's state and restore
// nothing, with success, for a chunk it does not know or a control state without values. A
// chunk the plug-in has but does not announce ('Tsvs'), and a control state with fewer
// entries than controls, are still restored.
TEST_F(HostileInput, ChecksAStateBeforeRestoringIt)
{
    ASSERT_EQ(host(dir, {"chunk", kMonoBundle, "elck", path("mono.elck")}).status, 0);
    std::string unknown = contents(state);
    const uint32_t abcd = uint32_t('a') << 24 | uint32_t('b') << 16 | uint32_t('c') << 8 | 'd';
    std::memcpy(unknown.data() + 20, &abcd, sizeof abcd); // the chunk ID, in machine order
    std::ofstream(path("unknown.elck"), std::ios::binary) << unknown;
    std::string format = contents(state);
    format[59] = 2; // format word 01 01 01 02
    std::ofstream(path("format.elck"), std::ios::binary) << format;
    // Nothing after the format word: size 60.
    std::string bare = contents(state).substr(0, 60);
    bare[0] = 60;
    std::ofstream(path("bare.elck"), std::ios::binary) << bare;
    // Three entries of fourteen: the library gives them out again around the controls.
    std::string few = contents(state).substr(0, 100);
    few[0] = 100;
    std::ofstream(path("few.elck"), std::ios::binary) << few;

    std::ofstream(out) << "as it was";
    expectRefusal(host(dir, {"render", kBundle, in, out, "--load-state", path("mono.elck")}),
                  "this state belongs to 'Tsvm', the plug-in is 'Tsvs'");
    expectRefusal(host(dir, {"render", kBundle, in, out, "--load-state", path("unknown.elck")}),
                  "the plug-in has no chunk 'abcd'");
    for (const char* empty : {"format.elck", "bare.elck"}) {
        expectRefusal(host(dir, {"render", kBundle, in, out, "--load-state", path(empty)}),
                      "this control state holds no values");
    }
    EXPECT_EQ(contents(out), "as it was");

    ASSERT_EQ(
        host(dir, {"chunk", kBundle, "Tsvs", path("settings.bin"), "--set", "Low Type=1"}).status,
        0);
    for (const char* restorable : {"settings.bin", "few.elck"}) {
        const HostRun run =
            host(dir, {"render", kBundle, in, out, "--load-state", path(restorable)});
        EXPECT_EQ(run.status, 0) << restorable << ": " << run.err;
    }
}

// Every message says what is wrong in words, whole and in one line, whatever bytes it quotes.
TEST_F(HostileInput, SaysPlainlyWhatIsWrong)
{
    // A header that parses, with a rate of 0: 44-byte float WAV header, no samples.
    std::string rateZero("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x03\0\x04\0", 24);
    rateZero += std::string(8, '\0') + std::string("\x10\0\x20\0data\0\0\0\0", 12);
    std::ofstream(path("rate0.wav"), std::ios::binary) << rateZero;
    // A float WAV whose format block gives 7 bits per sample.
    std::string oddWidth = contents(in);
    oddWidth[oddWidth.find("fmt ") + 22] = 7;
    std::ofstream(path("7-bit.wav"), std::ios::binary) << oddWidth;

    struct Case
    {
        const char* name;
        std::string automationName; // a control name written to an automation file, or none
        std::vector<std::string> arguments;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"rate of 0",
         "",
         {"render", kBundle, path("rate0.wav"), out},
         "the file gives a sample rate of 0"},
        {"7 bits per sample",
         "",
         {"render", kBundle, path("7-bit.wav"), out},
         "the file gives 7 bits per sample"},
        {"NUL", std::string("Low\0Type", 8), {}, "no control named 'Low\\x00Type'"},
        {"raw bytes and an escape", "Low\xFF\x1B[31mType", {}, "'Low\\xFF\\x1B[31mType'"},
        {"C1 control", "Low\xC2\x9BType", {}, "'Low\\xC2\\x9BType'"},
        {"overlong slash", "Low\xC0\xAFType", {}, "'Low\\xC0\\xAFType'"},
        {"surrogate", "Low\xED\xA0\x80Type", {}, "'Low\\xED\\xA0\\x80Type'"},
        {"cut sequence", "Low\xE2\x82", {}, "'Low\\xE2\\x82'"},
        {"UTF-8 letter", "L\xC3\xB3w Type", {}, "no control named 'L\xC3\xB3w Type'"},
        {"IN a directory",
         "",
         {"render", kBundle, dir.path(), out},
         "cannot read '" + dir.path() + "': it is a directory"},
        {"unknown command", "", {"mix\xFF", kBundle}, "unknown command 'mix\\xFF'"},
        {"unknown option", "", {"render", kBundle, in, out, "--blo\x1B"}, "--blo\\x1B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = c.arguments;
        if (!c.automationName.empty()) {
            std::ofstream(path("automation.txt"), std::ios::binary)
                << "0," << c.automationName << ",1\n";
            arguments = {"render", kBundle, in, out, "--automation", path("automation.txt")};
        }
        expectRefusal(host(dir, arguments), c.reason);
    }

    // The input ends before its header's length: a pipe gives no chance to check it first.
    const std::string whole = contents(in);
    const std::string cut = whole.substr(0, whole.size() - (kFrames - 1000) * 4 * sizeof(float));
    expectRefusal(host(dir, {"render", kBundle, "/dev/stdin", out}, cut),
                  "cannot read all of '/dev/stdin': the input ended early at frame 1000 of 24000");
}

// An automation file saved with a byte-order mark means what it says without one.
TEST_F(HostileInput, SkipsAByteOrderMark)
{
    const std::string events = "0,Low Type,1\n0.1,MicL Omni Gain,-6\n";
    std::ofstream(path("plain.txt")) << events;
    std::ofstream(path("marked.txt")) << "\xEF\xBB\xBF" << events;
    ASSERT_EQ(host(dir, {"render", kBundle, in, out, "--automation", path("plain.txt")}).status, 0);
    const HostRun run =
        host(dir, {"render", kBundle, in, path("marked.wav"), "--automation", path("marked.txt")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(contents(path("marked.wav")), contents(out));
}

// Changes after the end of the input were dropped without a word.
TEST_F(HostileInput, ReportsAutomationAfterTheEnd)
{
    std::ofstream(path("automation.txt")) << "0.1,Low Type,1\n0.5,Low Type,0\n5,Mid Type,0\n";
    const std::vector<std::string> render = {"render", kBundle,        in,
                                             out,      "--automation", path("automation.txt")};
    HostRun run = host(dir, render);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "tessavine-host: warning: 2 automation events at or after the end of the "
                       "input (0.500 s) changed nothing in the output, the first on " +
                           path("automation.txt") + ":2\n");
    EXPECT_TRUE(fs::exists(out));

    fs::remove(out);
    std::vector<std::string> strict = render;
    strict.push_back("--strict");
    expectRefusal(host(dir, strict), "--strict: 2 automation events");
    EXPECT_FALSE(fs::exists(out));
}

// One bad sample in the right figure-eight capsule: the right output is not finite for a
// stretch, which its peak and the clip state cannot show; the left output stays clean.
TEST_F(HostileInput, CountsNonFiniteOutputAndFailsUnderStrict)
{
    for (const float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(bad);
        Channels poisoned = capsules();
        poisoned[3][100] = bad;
        writeSound(path("poisoned.wav"), poisoned);

        HostRun run = host(dir, {"render", kBundle, path("poisoned.wav"), out});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("output 1: peak -6.02 dBFS, clipped: no\n"), std::string::npos)
            << run.out;
        const auto right = run.out.find("output 2: peak -12.04 dBFS, clipped: no, ");
        ASSERT_NE(right, std::string::npos) << run.out;
        const std::string line = run.out.substr(right, run.out.find('\n', right) - right);
        EXPECT_NE(line.find(" non-finite samples (NaN or infinity)"), std::string::npos) << line;
        const long count = std::atol(line.c_str() + line.rfind(", ") + 2);
        EXPECT_GT(count, 0) << line;

        const Channels written = readSound(out);
        ASSERT_EQ(written.size(), 2u);
        EXPECT_EQ(std::count_if(written[1].begin(), written[1].end(),
                                [](float s) { return !std::isfinite(s); }),
                  count);

        std::ofstream(out) << "as it was";
        expectRefusal(host(dir, {"render", kBundle, path("poisoned.wav"), out, "--strict"}),
                      "--strict: output 2 holds " + std::to_string(count) +
                          " non-finite samples (NaN or infinity); nothing was written");
        EXPECT_EQ(contents(out), "as it was");
    }
}
