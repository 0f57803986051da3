// The built bundles "Tessavine Stereo.dpm" and "Tessavine.dpm", each loaded as a host loads
// it: its executable opened by path, a bundle reference handed to NewMachOPlugIn, and
// everything else through the routine table. Nothing of the plug-in is linked into this test.

#include <CoreFoundation/CoreFoundation.h>
#include <carbon/Timer.h>
#include <carbon/Window.h>
#include <pluginlib/RoutineTable.h>

#include "ShellCommand.h"
#include "Signals.h"
#include "TempDirectory.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr uint32_t fourCC(const char (&c)[5])
{
    return uint32_t(uint8_t(c[0])) << 24 | uint32_t(uint8_t(c[1])) << 16 |
           uint32_t(uint8_t(c[2])) << 8 | uint32_t(uint8_t(c[3]));
}

// What each bundle must tell the host.
struct Edition
{
    const char* name;
    const char* bundle;
    const char* plugInName; // also the executable's and the type's name
    uint32_t typeID;        // also the product ID
    int32_t inputFormat;
    int32_t inputs;
    int32_t controls;
};

const Edition kStereo = {
    "stereo", TESSAVINE_STEREO_BUNDLE, "Tessavine Stereo", fourCC("Tsvs"), 3, 4, 14};
// Names the parameter in test listings.
void PrintTo(const Edition& edition, std::ostream* out)
{
    *out << edition.name;
}

const Edition kMono = {"mono", TESSAVINE_MONO_BUNDLE, "Tessavine", fourCC("Tsvm"), 1, 2, 12};

// The bundle's executable, opened and closed; the load itself is up to each test.
class Bundle
{
public:
    explicit Bundle(const Edition& edition)
        : path(edition.bundle),
          library(
              dlopen((path + "/Contents/" TESSAVINE_BUNDLE_PLATFORM_FOLDER "/" + edition.plugInName)
                         .c_str(),
                     RTLD_NOW | RTLD_LOCAL))
    {
        EXPECT_NE(library, nullptr) << dlerror();
        CFURLRef url = CFURLCreateFromFileSystemRepresentation(
            nullptr, reinterpret_cast<const UInt8*>(path.data()), CFIndex(path.size()), true);
        reference = CFBundleCreate(nullptr, url);
        CFRelease(url);
        load = reinterpret_cast<int32_t (*)(CFBundleRef)>(symbol("NewMachOPlugIn"));
        close = reinterpret_cast<void (*)()>(symbol("CloseMachOPlugIn"));
        table = reinterpret_cast<PlugInRoutineTableProc>(symbol(PLUGINLIB_ROUTINE_TABLE_SYMBOL))();
    }
    ~Bundle()
    {
        CFRelease(reference);
        dlclose(library);
    }
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    void* symbol(const char* name) const { return library ? dlsym(library, name) : nullptr; }

    std::string path;
    void* library;
    CFBundleRef reference = nullptr;
    int32_t (*load)(CFBundleRef) = nullptr;
    void (*close)() = nullptr;
    const PlugInRoutineTable* table = nullptr;
};

// One loaded instance at 48 kHz, without plug-in views or automation service.
class Instance
{
public:
    Instance(const PlugInRoutineTable& table, int32_t inputs) : table(table), inputs(inputs)
    {
        PlugInHostServices services{};
        services.noPlugInViews = 1;
        EXPECT_EQ(table.newInstance(0, &services, nullptr, &handle), 0);
        EXPECT_EQ(table.setSampleRate(handle, 48000), 0);
    }
    ~Instance() { EXPECT_EQ(table.deleteInstance(handle), 0); }
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    void setControl(int32_t index, int32_t value) const
    {
        EXPECT_EQ(table.setControlValue(handle, index, value), 0) << "control " << index;
    }

    // The edition's input channels in, two output channels out, in blocks of 1000.
    std::vector<std::vector<float>> render(std::vector<std::vector<float>> inputs) const
    {
        const size_t length = inputs[0].size();
        std::vector<std::vector<float>> outputs(2, std::vector<float>(length));
        for (size_t start = 0; start < length; start += 1000) {
            const auto frames = int32_t(std::min<size_t>(1000, length - start));
            float* in[4];
            float* out[2];
            for (size_t c = 0; c < size_t(this->inputs); ++c) {
                in[c] = inputs[c].data() + start;
            }
            for (size_t c = 0; c < 2; ++c) {
                out[c] = outputs[c].data() + start;
            }
            EXPECT_EQ(table.render(handle, in, this->inputs, out, 2, frames), 0);
        }
        return outputs;
    }

    const PlugInRoutineTable& table;
    int32_t inputs;
    PlugInInstance* handle = nullptr;
};

std::vector<float> tone(double frequency, double amplitude)
{
    std::vector<float> samples(30000);
    for (size_t t = 0; t < samples.size(); ++t) {
        samples[t] = float(amplitude * std::sin(2.0 * M_PI * frequency * double(t) / 48000.0));
    }
    return samples;
}

double energy(const std::vector<float>& samples)
{
    double sum = 0.0;
    for (float s : samples) {
        sum += double(s) * s;
    }
    return sum;
}

class EditionBundle : public testing::TestWithParam<Edition>
{};

} // namespace

INSTANTIATE_TEST_SUITE_P(Editions, EditionBundle, testing::Values(kStereo, kMono),
                         [](const testing::TestParamInfo<Edition>& info) {
                             return std::string(info.param.name);
                         });

TEST_P(EditionBundle, ShowsTheHostOnlyItsEntryPointsAndTheRoutineTable)
{
    Bundle bundle(GetParam());
    EXPECT_NE(bundle.symbol("NewMachOPlugIn"), nullptr);
    EXPECT_NE(bundle.symbol("CloseMachOPlugIn"), nullptr);
    EXPECT_NE(bundle.symbol(PLUGINLIB_ROUTINE_TABLE_SYMBOL), nullptr);
    for (const char* hidden : {"gProcessGroup", "getParameterName", "NewTemplateProcessRTAS",
                               "_Z22NewTemplateProcessRTASv", "_Z23CreateCTemplateNoUIViewv",
                               "_ZN13CProcessGroup18CreateProcessGroupEv"}) {
        EXPECT_EQ(bundle.symbol(hidden), nullptr) << hidden;
    }
}

TEST_P(EditionBundle, LoadsUnloadsAndLoadsAgain)
{
    Bundle bundle(GetParam());
    ASSERT_NE(bundle.table, nullptr);
    PlugInGroupInfo group{};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(bundle.load(bundle.reference), 0);
        EXPECT_EQ(CFGetRetainCount(bundle.reference), 2) << "the plug-in keeps a reference";
        EXPECT_EQ(bundle.table->getGroupInfo(&group), 0);
        bundle.close();
        EXPECT_EQ(CFGetRetainCount(bundle.reference), 1) << "and gives it back";
        EXPECT_EQ(bundle.table->getGroupInfo(&group), -7003) << "no group after the unload";
    }
    bundle.close(); // a second close changes nothing
    EXPECT_EQ(CFGetRetainCount(bundle.reference), 1);
}

TEST_P(EditionBundle, CloseWithoutALoadDoesNothing)
{
    Bundle bundle(GetParam());
    bundle.close();
    PlugInGroupInfo group{};
    EXPECT_EQ(bundle.table->getGroupInfo(&group), -7003);
    EXPECT_EQ(CFGetRetainCount(bundle.reference), 1);
}

TEST_P(EditionBundle, TellsTheHostItsIdentityFormatsAndCapabilities)
{
    const Edition& edition = GetParam();
    Bundle bundle(edition);
    ASSERT_EQ(bundle.load(bundle.reference), 0);
    const PlugInRoutineTable& table = *bundle.table;

    PlugInGroupInfo group{};
    ASSERT_EQ(table.getGroupInfo(&group), 0);
    EXPECT_STREQ(group.manufacturerNames, "Brantel\nbrtl\n");
    EXPECT_EQ(group.manufacturerID, fourCC("Brtl"));
    EXPECT_STREQ(group.plugInNames, edition.plugInName);
    EXPECT_EQ(group.version, 101);
    EXPECT_EQ(group.typeCount, 1);

    PlugInTypeInfo type{};
    ASSERT_EQ(table.getTypeInfo(0, &type), 0);
    EXPECT_EQ(type.typeID, edition.typeID);
    EXPECT_EQ(type.productID, edition.typeID);
    EXPECT_STREQ(type.typeNames, edition.plugInName);
    EXPECT_STREQ(type.pageTableName, "MonoPageTables");
    EXPECT_EQ(type.inputFormat, edition.inputFormat);
    EXPECT_EQ(type.outputFormat, 1);
    EXPECT_EQ(type.sideChainFormat, 0);
    EXPECT_EQ(type.numInputs, edition.inputs);
    EXPECT_EQ(type.numOutputs, 2);

    struct Case
    {
        PlugInGestaltScope scope;
        int32_t selector;
        int32_t answer;
    };
    const Case cases[] = {
        {kPlugInGestaltGroup, 14, 1}, {kPlugInGestaltType, 14, 0}, {kPlugInGestaltType, 7, 1},
        {kPlugInGestaltType, 29, 1},  {kPlugInGestaltType, 48, 1}, {kPlugInGestaltType, 61, 1},
        {kPlugInGestaltType, 21, 0},  {kPlugInGestaltType, 32, 6}, {kPlugInGestaltGroup, 48, 1},
        {kPlugInGestaltType, 99, 0},
    };
    for (const Case& c : cases) {
        int32_t answer = -1;
        EXPECT_EQ(table.getGestalt(c.scope, 0, c.selector, &answer), 0);
        EXPECT_EQ(answer, c.answer)
            << (c.scope == kPlugInGestaltGroup ? "group" : "type") << " gestalt " << c.selector;
    }

    {
        Instance instance(table, edition.inputs);
        int32_t latency = 0;
        EXPECT_EQ(table.getLatency(instance.handle, &latency), 0);
        EXPECT_EQ(latency, 8192);
        int32_t controls = 0;
        EXPECT_EQ(table.getControlCount(instance.handle, &controls), 0);
        EXPECT_EQ(controls, edition.controls);
        PlugInControlInfo info{};
        EXPECT_NE(table.getControlInfo(instance.handle, controls + 1, &info), 0);
    }
    bundle.close();
}

// Every microphone hears the same capsules, from a state in which every control is heard (three
// different Types, so the frequencies move the curve; proximity on, so the figure-eight model
// chooses the shelf). Each control is then changed alone, through the routine table: the
// outputs of the microphones it belongs to change, the others stay as they were to the bit, and
// where the microphones share it, both outputs change alike. Host values, not plain values:
// nothing of the plug-in is linked here (INT32_MIN is a control's minimum, 0 its middle,
// INT32_MAX its maximum).
TEST_P(EditionBundle, EachControlChangesTheOutputsOfItsMicrophonesAlone)
{
    enum Owner { shared, firstMicrophone, secondMicrophone, unheard };
    struct Row
    {
        int32_t control;
        int32_t value;
        Owner owner;
        const char* what;
    };
    const Row rows[] = {
        {1, INT32_MIN, shared, "Low Type 0"},
        {2, 0, shared, "Low Frequency 60 Hz"},
        {3, INT32_MAX, shared, "Mid Type 1"},
        {4, 0, shared, "Mid Frequency 1600 Hz"},
        {5, INT32_MAX, shared, "High Type 1"},
        {6, INT32_MIN, shared, "High Frequency 5000 Hz"},
        // The omni model shapes only the editor's plots, never the audio.
        {7, INT32_MAX, unheard, "Mic Omni Type 2"},
        {8, 0, shared, "Mic Eight Type 1: the cardioid shelf"},
        {9, 0, shared, "Solo 3: the figure-eight capsule alone"},
        {10, INT32_MIN, shared, "Proximity off"},
        {11, INT32_MAX, firstMicrophone, "first omni gain +6 dB"},
        {12, INT32_MAX, firstMicrophone, "first figure-eight gain +6 dB"},
        {13, INT32_MAX, secondMicrophone, "second omni gain +6 dB"},
        {14, INT32_MAX, secondMicrophone, "second figure-eight gain +6 dB"},
    };
    const Edition& edition = GetParam();
    const int32_t microphones = edition.inputs / 2;
    const std::vector<float> omni = tessavine::test::whiteNoise(8192 + 8192, 21, 0.5f);
    const std::vector<float> eight = tessavine::test::whiteNoise(8192 + 8192, 22, 0.5f);
    std::vector<std::vector<float>> inputs(size_t(microphones), omni);
    inputs.resize(size_t(edition.inputs), eight);

    Bundle bundle(edition);
    ASSERT_EQ(bundle.load(bundle.reference), 0);
    const auto render = [&](const Row* changed) {
        Instance instance(*bundle.table, edition.inputs);
        instance.setControl(1, INT32_MAX);  // Low Type 1: omni
        instance.setControl(3, 0);          // Mid Type 0.5: cardioid
        instance.setControl(5, INT32_MIN);  // High Type 0: figure-eight
        instance.setControl(10, INT32_MAX); // proximity on
        if (changed != nullptr) {
            instance.setControl(changed->control, changed->value);
        }
        return instance.render(inputs);
    };
    const std::vector<std::vector<float>> reference = render(nullptr);
    for (const Row& row : rows) {
        if (row.control > edition.controls) {
            continue; // the stereo edition's second microphone
        }
        const std::vector<std::vector<float>> out = render(&row);
        for (int32_t output = 0; output < 2; ++output) {
            // Output o carries microphone o; the mono edition's output 1 repeats output 0.
            const int32_t microphone = output < microphones ? output : 0;
            const bool changes = row.owner == shared ||
                                 (row.owner == firstMicrophone && microphone == 0) ||
                                 (row.owner == secondMicrophone && microphone == 1);
            EXPECT_EQ(out[size_t(output)] != reference[size_t(output)], changes)
                << row.what << ", output " << output;
        }
        if (row.owner == shared || microphones == 1) {
            EXPECT_EQ(out[0], out[1]) << row.what << ": both outputs alike";
        }
    }
    bundle.close();
}

// Left omni, right omni, left figure-eight, right figure-eight: output 0 is the left
// microphone's result and hears only inputs 0 and 2, output 1 only inputs 1 and 3.
TEST(StereoBundle, RendersEachMicrophoneFromItsOwnTwoInputs)
{
    Bundle bundle(kStereo);
    ASSERT_EQ(bundle.load(bundle.reference), 0);
    const std::vector<std::vector<float>> inputs = {tone(440, 0.5), tone(1250, 0.4),
                                                    tone(3100, 0.3), tone(7000, 0.2)};
    std::vector<std::vector<float>> outputs, changedLeft, changedRight;
    {
        outputs = Instance(*bundle.table, 4).render(inputs);
    }
    {
        auto left = inputs;
        left[0] = tone(500, 0.5);
        left[2] = tone(900, 0.3);
        changedLeft = Instance(*bundle.table, 4).render(left);
    }
    {
        auto right = inputs;
        right[1] = tone(600, 0.4);
        right[3] = tone(2000, 0.2);
        changedRight = Instance(*bundle.table, 4).render(right);
    }
    bundle.close();

    EXPECT_GT(energy(outputs[0]), 100.0) << "the left result comes through after the latency";
    EXPECT_GT(energy(outputs[1]), 100.0);
    EXPECT_EQ(changedLeft[1], outputs[1]) << "the right output ignores the left inputs";
    EXPECT_NE(changedLeft[0], outputs[0]);
    EXPECT_EQ(changedRight[0], outputs[0]) << "the left output ignores the right inputs";
    EXPECT_NE(changedRight[1], outputs[1]);
}

// Omni, then figure-eight: both outputs carry the one microphone's result.
TEST(MonoBundle, RendersItsMicrophoneOntoBothOutputs)
{
    Bundle bundle(kMono);
    ASSERT_EQ(bundle.load(bundle.reference), 0);
    std::vector<std::vector<float>> outputs;
    {
        outputs = Instance(*bundle.table, 2).render({tone(440, 0.5), tone(3100, 0.3)});
    }
    bundle.close();
    EXPECT_GT(energy(outputs[0]), 100.0);
    EXPECT_EQ(outputs[1], outputs[0]);
}

namespace {

// The left (or only) microphone's meters in the editor window: x span of each column, the
// meters' rows and the clip LEDs' row above them.
struct MeterColumns
{
    int omniLeft, eightLeft, width;
    int ledTop, meterTop, meterBottom;
};

MeterColumns meterColumns(const Edition& edition)
{
    return edition.inputs == 4 ? MeterColumns{17, 85, 21, 73, 86, 257}
                               : MeterColumns{30, 96, 21, 73, 86, 257};
}

using Pixels = std::vector<uint32_t>;

// The pixels of rows [top, bottom) of a column, packed.
Pixels area(const carbon::Window& window, int left, int width, int top, int bottom)
{
    Pixels pixels;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < left + width; ++x) {
            const carbon::Pixel p = window.pixel(x, y);
            pixels.push_back(uint32_t(p.red) << 16 | uint32_t(p.green) << 8 | p.blue);
        }
    }
    return pixels;
}

// An instance with its plug-in view, whose window the test draws as a host does: only what
// the editor has invalidated, through the draw road.
class WindowedInstance
{
public:
    WindowedInstance(const PlugInRoutineTable& table, int32_t inputs)
        : table(table), inputs(inputs), window(0, 0, 780, 380)
    {
        PlugInHostServices services{};
        EXPECT_EQ(table.newInstance(0, &services, nullptr, &handle), 0);
        EXPECT_EQ(table.setSampleRate(handle, 48000), 0);
    }
    ~WindowedInstance()
    {
        table.setViewPort(handle, nullptr);
        EXPECT_EQ(table.deleteInstance(handle), 0);
    }

    void paintInvalid()
    {
        double left, top, right, bottom;
        if (window.getInvalidBounds(left, top, right, bottom)) {
            const Rect update{int16_t(std::floor(top)), int16_t(std::floor(left)),
                              int16_t(std::ceil(bottom)), int16_t(std::ceil(right))};
            EXPECT_EQ(table.draw(handle, &update), 0);
        }
    }

    // One block of each input held at its level, as a square wave of that peak.
    void play(const std::vector<float>& levels, int32_t frames)
    {
        std::vector<std::vector<float>> in(size_t(inputs),
                                           std::vector<float>(size_t(frames), 0.0f));
        std::vector<std::vector<float>> out(2, std::vector<float>(size_t(frames), 0.0f));
        float* inPointers[4];
        float* outPointers[2] = {out[0].data(), out[1].data()};
        for (size_t c = 0; c < size_t(inputs); ++c) {
            for (size_t t = 0; t < size_t(frames); ++t) {
                in[c][t] = (t / 24) % 2 ? levels[c] : -levels[c];
            }
            inPointers[c] = in[c].data();
        }
        EXPECT_EQ(table.render(handle, inPointers, inputs, outPointers, 2, frames), 0);
    }

    const PlugInRoutineTable& table;
    int32_t inputs;
    carbon::Window window;
    PlugInInstance* handle = nullptr;
};

} // namespace

// The window layer is the process's: the editor's idle timer runs on the host's run loop,
// so the clip LEDs, which wait for that timer, light when the host runs its loop.
TEST_P(EditionBundle, RunsItsEditorOnTheHostsRunLoop)
{
    const Edition& edition = GetParam();
    Bundle bundle(edition);
    ASSERT_EQ(bundle.load(bundle.reference), 0);
    {
        WindowedInstance instance(*bundle.table, edition.inputs);
        carbon::Window& window = instance.window;
        const int32_t timers = carbon::RunLoop::runningTimerCount();
        ASSERT_EQ(bundle.table->setViewPort(instance.handle, window.port()), 0);
        EXPECT_EQ(carbon::RunLoop::runningTimerCount(), timers + 1)
            << "the editor's idle timer is one of the host's timers";
        instance.paintInvalid();

        const MeterColumns m = meterColumns(edition);
        const int quarter = (m.meterBottom - m.meterTop) / 4;
        struct Band
        {
            const char* name;
            int left, top, bottom;
        };
        const Band bands[] = {
            {"omni LED", m.omniLeft, m.ledTop, m.meterTop},
            {"omni meter, top quarter", m.omniLeft, m.meterTop, m.meterTop + quarter},
            {"omni meter, bottom quarter", m.omniLeft, m.meterBottom - quarter, m.meterBottom},
            {"eight LED", m.eightLeft, m.ledTop, m.meterTop},
            {"eight meter, top quarter", m.eightLeft, m.meterTop, m.meterTop + quarter},
        };
        std::vector<Pixels> silent;
        for (const Band& band : bands) {
            silent.push_back(area(window, band.left, m.width, band.top, band.bottom));
        }
        const auto changed = [&](size_t i) {
            return area(window, bands[i].left, m.width, bands[i].top, bands[i].bottom) != silent[i];
        };

        // Omni at -20 dB, figure-eight over full scale (the left microphone's two inputs).
        std::vector<float> levels(size_t(edition.inputs), 0.0f);
        levels[0] = 0.1f;
        levels[edition.inputs == 4 ? 2 : 1] = 1.5f;
        instance.play(levels, 2400);
        ASSERT_EQ(bundle.table->idle(instance.handle), 0);
        instance.paintInvalid();
        EXPECT_FALSE(changed(3)) << "the LED waits for the editor's idle timer";

        carbon::RunLoop::advance(50);
        instance.paintInvalid();
        EXPECT_FALSE(changed(0)) << bands[0].name << ": -20 dB does not clip";
        EXPECT_FALSE(changed(1)) << bands[1].name << ": -20 dB fills the meter about 45 %";
        EXPECT_TRUE(changed(2)) << bands[2].name;
        EXPECT_TRUE(changed(3)) << bands[3].name << ": over full scale lights the LED";
        EXPECT_TRUE(changed(4)) << bands[4].name << ": full scale fills the meter";

        ASSERT_EQ(bundle.table->setViewPort(instance.handle, nullptr), 0);
        EXPECT_EQ(carbon::RunLoop::runningTimerCount(), timers) << "closing stops the timer";
    }
    bundle.close();
}

namespace {} // namespace

// The bundle and the host find the stand-in libraries relative to themselves: a bundle copied
// elsewhere with the libraries' folder beside it loads with those, and without them it does
// not load at all (nothing points back into the build tree).
TEST_P(EditionBundle, LoadsWhenCopiedElsewhereWithItsLibraries)
{
    namespace fs = std::filesystem;
    const Edition& edition = GetParam();
    const tessavine::test::TempDirectory dir;
    const fs::path bundle = fs::path(dir.path()) / fs::path(edition.bundle).filename();
    fs::copy(edition.bundle, bundle, fs::copy_options::recursive);
    const std::string executable =
        (bundle / "Contents" / TESSAVINE_BUNDLE_PLATFORM_FOLDER / edition.plugInName).string();
    const std::string command = std::string("'") + COPIED_BUNDLE_LOADER + "' '" + executable +
                                "' '" + bundle.string() + "' 2>/dev/null";

    EXPECT_NE(tessavine::test::runShell(command).status, 0)
        << "loaded without the libraries beside it";

    fs::copy(STANDIN_LIBRARY_DIR, fs::path(dir.path()) / "lib");
    const tessavine::test::ShellRun run = tessavine::test::runShell(command);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("NewMachOPlugIn: 0\n"), std::string::npos) << run.out;
    const std::string marker = "window layer: ";
    const auto at = run.out.find(marker);
    ASSERT_NE(at, std::string::npos) << run.out;
    const std::string layer =
        run.out.substr(at + marker.size(), run.out.find('\n', at) - at - marker.size());
    EXPECT_EQ(fs::canonical(layer), fs::canonical(fs::path(dir.path()) / "lib" / "libcarbon.so"));
}
