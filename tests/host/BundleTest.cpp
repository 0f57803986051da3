// The built bundle "Tessavine Stereo.dpm", loaded as a host loads it: its executable opened by
// path, a bundle reference handed to NewMachOPlugIn, and everything else through the routine
// table. Nothing of the plug-in is linked into this test.

#include <CoreFoundation/CoreFoundation.h>
#include <pluginlib/RoutineTable.h>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

const std::string kBundle = TESSAVINE_STEREO_BUNDLE;
const std::string kExecutable =
    kBundle + "/Contents/" TESSAVINE_BUNDLE_PLATFORM_FOLDER "/Tessavine Stereo";

constexpr uint32_t fourCC(const char (&c)[5])
{
    return uint32_t(uint8_t(c[0])) << 24 | uint32_t(uint8_t(c[1])) << 16 |
           uint32_t(uint8_t(c[2])) << 8 | uint32_t(uint8_t(c[3]));
}

// The bundle's executable, opened and closed; the load itself is up to each test.
class Bundle
{
public:
    Bundle() : library(dlopen(kExecutable.c_str(), RTLD_NOW | RTLD_LOCAL))
    {
        EXPECT_NE(library, nullptr) << dlerror();
        CFURLRef url = CFURLCreateFromFileSystemRepresentation(
            nullptr, reinterpret_cast<const UInt8*>(kBundle.data()), CFIndex(kBundle.size()), true);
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
    explicit Instance(const PlugInRoutineTable& table) : table(table)
    {
        PlugInHostServices services{};
        services.noPlugInViews = 1;
        EXPECT_EQ(table.newInstance(0, &services, nullptr, &handle), 0);
        EXPECT_EQ(table.setSampleRate(handle, 48000), 0);
    }
    ~Instance() { EXPECT_EQ(table.deleteInstance(handle), 0); }
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    // Four input channels in, two output channels out, in blocks of 1000.
    std::vector<std::vector<float>> render(std::vector<std::vector<float>> inputs) const
    {
        const size_t length = inputs[0].size();
        std::vector<std::vector<float>> outputs(2, std::vector<float>(length));
        for (size_t start = 0; start < length; start += 1000) {
            const auto frames = int32_t(std::min<size_t>(1000, length - start));
            float* in[4];
            float* out[2];
            for (size_t c = 0; c < 4; ++c) {
                in[c] = inputs[c].data() + start;
            }
            for (size_t c = 0; c < 2; ++c) {
                out[c] = outputs[c].data() + start;
            }
            EXPECT_EQ(table.render(handle, in, 4, out, 2, frames), 0);
        }
        return outputs;
    }

    const PlugInRoutineTable& table;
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

} // namespace

TEST(StereoBundle, ShowsTheHostOnlyItsEntryPointsAndTheRoutineTable)
{
    Bundle bundle;
    EXPECT_NE(bundle.symbol("NewMachOPlugIn"), nullptr);
    EXPECT_NE(bundle.symbol("CloseMachOPlugIn"), nullptr);
    EXPECT_NE(bundle.symbol(PLUGINLIB_ROUTINE_TABLE_SYMBOL), nullptr);
    for (const char* hidden : {"gProcessGroup", "getParameterName", "NewTemplateProcessRTAS",
                               "_Z22NewTemplateProcessRTASv", "_Z23CreateCTemplateNoUIViewv",
                               "_ZN13CProcessGroup18CreateProcessGroupEv"}) {
        EXPECT_EQ(bundle.symbol(hidden), nullptr) << hidden;
    }
}

TEST(StereoBundle, LoadsUnloadsAndLoadsAgain)
{
    Bundle bundle;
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

TEST(StereoBundle, CloseWithoutALoadDoesNothing)
{
    Bundle bundle;
    bundle.close();
    PlugInGroupInfo group{};
    EXPECT_EQ(bundle.table->getGroupInfo(&group), -7003);
    EXPECT_EQ(CFGetRetainCount(bundle.reference), 1);
}

TEST(StereoBundle, TellsTheHostItsIdentityFormatsAndCapabilities)
{
    Bundle bundle;
    ASSERT_EQ(bundle.load(bundle.reference), 0);
    const PlugInRoutineTable& table = *bundle.table;

    PlugInGroupInfo group{};
    ASSERT_EQ(table.getGroupInfo(&group), 0);
    EXPECT_STREQ(group.manufacturerNames, "Brantel\nbrtl\n");
    EXPECT_EQ(group.manufacturerID, fourCC("Brtl"));
    EXPECT_STREQ(group.plugInNames, "Tessavine Stereo");
    EXPECT_EQ(group.version, 101);
    EXPECT_EQ(group.typeCount, 1);

    PlugInTypeInfo type{};
    ASSERT_EQ(table.getTypeInfo(0, &type), 0);
    EXPECT_EQ(type.typeID, fourCC("Tsvs"));
    EXPECT_EQ(type.productID, fourCC("Tsvs"));
    EXPECT_STREQ(type.typeNames, "Tessavine Stereo");
    EXPECT_STREQ(type.pageTableName, "MonoPageTables");
    EXPECT_EQ(type.inputFormat, 3);
    EXPECT_EQ(type.outputFormat, 1);
    EXPECT_EQ(type.sideChainFormat, 0);
    EXPECT_EQ(type.numInputs, 4);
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
        Instance instance(table);
        int32_t latency = 0;
        EXPECT_EQ(table.getLatency(instance.handle, &latency), 0);
        EXPECT_EQ(latency, 8192);
        int32_t controls = 0;
        EXPECT_EQ(table.getControlCount(instance.handle, &controls), 0);
        EXPECT_EQ(controls, 14);
    }
    bundle.close();
}

// Left omni, right omni, left figure-eight, right figure-eight: output 0 is the left
// microphone's result and hears only inputs 0 and 2, output 1 only inputs 1 and 3.
TEST(StereoBundle, RendersEachMicrophoneFromItsOwnTwoInputs)
{
    Bundle bundle;
    ASSERT_EQ(bundle.load(bundle.reference), 0);
    const std::vector<std::vector<float>> inputs = {tone(440, 0.5), tone(1250, 0.4),
                                                    tone(3100, 0.3), tone(7000, 0.2)};
    std::vector<std::vector<float>> outputs, changedLeft, changedRight;
    {
        outputs = Instance(*bundle.table).render(inputs);
    }
    {
        auto left = inputs;
        left[0] = tone(500, 0.5);
        left[2] = tone(900, 0.3);
        changedLeft = Instance(*bundle.table).render(left);
    }
    {
        auto right = inputs;
        right[1] = tone(600, 0.4);
        right[3] = tone(2000, 0.2);
        changedRight = Instance(*bundle.table).render(right);
    }
    bundle.close();

    EXPECT_GT(energy(outputs[0]), 100.0) << "the left result comes through after the latency";
    EXPECT_GT(energy(outputs[1]), 100.0);
    EXPECT_EQ(changedLeft[1], outputs[1]) << "the right output ignores the left inputs";
    EXPECT_NE(changedLeft[0], outputs[0]);
    EXPECT_EQ(changedRight[0], outputs[0]) << "the left output ignores the right inputs";
    EXPECT_NE(changedRight[1], outputs[1]);
}
