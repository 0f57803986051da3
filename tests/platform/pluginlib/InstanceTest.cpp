// Making and deleting instances, the routine guard, and the audio routines.
#include "FakeHost.h"
#include "ToyPlugIn.h"

#include "pluginlib/CProcessGroup.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace toy {
namespace {

// Counts what the group still holds. It dereferences gProcessGroup, so a FakeHost must be alive,
// and the cast throws std::bad_cast if the group is not a CEffectGroup.
size_t liveInstances()
{
    return dynamic_cast<CEffectGroup&>(*gProcessGroup).instances().size();
}

TEST(Instance, FailuresGiveTheirStatusAndLeaveNothingBehind)
{
    using F = Record::Failure;
    struct Case
    {
        F failure;
        int32_t status;
    };
    // The rows follow the order of construction: the creator, then EffectInit, then the host view.
    // A CDAEError keeps its own code, -7053, while the runtime_error and bad_alloc both become
    // kPlugInUnexpectedException.
    const Case cases[] = {
        {F::creatorThrowsDAE, -7053},
        {F::creatorThrowsOther, kPlugInUnexpectedException},
        {F::creatorNull, kPlugInInstanceFailed},
        {F::effectInitThrows, kPlugInUnexpectedException},
        {F::viewNull, kPlugInInstanceFailed},
        {F::viewFromBase, kPlugInNotSupported},
    };
    for (const Case& c : cases) {
        FakeHost host;
        // Must follow the host's construction, which resets the record.
        toy().failure = c.failure;
        PlugInInstance* made = nullptr;
        EXPECT_EQ(host.tryInstantiate(host.services(false), &made), c.status) << int(c.failure);
        EXPECT_EQ(made, nullptr);
        EXPECT_EQ(liveInstances(), 0u);
    }
}

TEST(Instance, HostServicesAreChecked)
{
    FakeHost host;
    PlugInInstance* made = nullptr;
    PlugInHostServices services = host.services(true);
    // With the token task on, a missing token callback is enough to refuse the instance.
    services.requestSet = nullptr;
    EXPECT_EQ(host.tryInstantiate(services, &made), kPlugInBadArgument);
    EXPECT_EQ(host.table().newInstance(0, nullptr, &host, &made), kPlugInBadArgument);
    services = host.services(false);
    EXPECT_EQ(host.table().newInstance(1, &services, &host, &made), kPlugInInvalidIndex);
    services.touch = nullptr; // not needed without the token task
    EXPECT_EQ(host.tryInstantiate(services, &made), 0);
}

TEST(Instance, DeletionRemovesTheProcessBeforeItsHostView)
{
    FakeHost host;
    PlugInInstance* instance = host.instantiate(false);
    ASSERT_EQ(host.table().deleteInstance(instance), 0);
    // The custom view's destructor clears a flag that the process's destructor copies, so true
    // means the view was still alive when the process went.
    EXPECT_TRUE(toy().viewAliveAtProcessDeath);
    EXPECT_EQ(liveInstances(), 0u);
    // The handle is gone: every routine refuses it.
    EXPECT_EQ(host.table().deleteInstance(instance), kPlugInBadArgument);
    EXPECT_EQ(host.table().idle(instance), kPlugInBadArgument);
    int32_t count = 0;
    EXPECT_EQ(host.table().getControlCount(nullptr, &count), kPlugInBadArgument);
}

TEST(Instance, AnInstanceLeftAliveGoesWithItsGroup)
{
    {
        FakeHost host;
        host.instantiate(false);
    }
    // Still readable here because only a FakeHost's constructor resets the record, not its
    // destructor.
    EXPECT_TRUE(toy().viewAliveAtProcessDeath); // and the leak checker sees nothing
}

// Sample buffers for one render call with the pointer arrays the routine takes. The pointers aim
// into this object's vectors, so a copied Block would still point at the original's samples.
struct Block
{
    std::array<std::vector<float>, 4> in;
    std::array<std::vector<float>, 2> out;
    std::array<float*, 4> inputs;
    std::array<float*, 2> outputs;

    explicit Block(int32_t frames, float peak = 0.25f)
    {
        for (size_t c = 0; c < 4; ++c) {
            in[c].assign(size_t(frames), 0.0f);
            // Samples alternate in sign and grow with the channel: at peak 0.25, channel 0 holds
            // +/-0.03125 and channel 3 holds +/-0.125, so a mix of the wrong channels gives
            // another sum.
            for (int32_t i = 0; i < frames; ++i)
                in[c][size_t(i)] = peak * float(c + 1) / 4.0f * (i % 2 ? -1.0f : 1.0f) / 2.0f;
            inputs[c] = in[c].data();
        }
        for (size_t c = 0; c < 2; ++c) {
            // 9.0 is a value the mix does not produce, so samples left unwritten show up.
            out[c].assign(size_t(frames), 9.0f);
            outputs[c] = out[c].data();
        }
    }
};

TEST(Instance, RenderChecksItsArgumentsAndThenCallsTheProcess)
{
    FakeHost host;
    PlugInInstance* instance = host.instantiate(false);
    ASSERT_EQ(host.table().setSampleRate(instance, 48000), 0);
    EXPECT_EQ(toy().lastRate, 48000);

    Block block(8);
    struct Case
    {
        const char* what;
        int32_t in, out, frames;
        bool nullChannel;
    };
    const Case bad[] = {
        {"three inputs", 3, 2, 8, false},
        {"one output", 4, 1, 8, false},
        {"negative frames", 4, 2, -1, false},
        {"a null channel", 4, 2, 8, true},
    };
    for (const Case& c : bad) {
        // The other rows put the pointer back, so each row has exactly one fault.
        block.inputs[1] = c.nullChannel ? nullptr : block.in[1].data();
        EXPECT_EQ(host.table().render(instance, block.inputs.data(), c.in, block.outputs.data(),
                                      c.out, c.frames),
                  kPlugInBadArgument)
            << c.what;
    }
    block.inputs[1] = block.in[1].data();
    EXPECT_EQ(host.table().render(instance, nullptr, 4, block.outputs.data(), 2, 8),
              kPlugInBadArgument);
    EXPECT_EQ(host.table().render(nullptr, block.inputs.data(), 4, block.outputs.data(), 2, 8),
              kPlugInBadArgument);
    // No refused call got as far as RenderAudio, which adds to this count.
    EXPECT_EQ(toy().renderedFrames, 0);

    EXPECT_EQ(host.table().render(instance, nullptr, 4, nullptr, 2, 0), 0); // nothing to do
    ASSERT_EQ(host.table().render(instance, block.inputs.data(), 4, block.outputs.data(), 2, 8), 0);
    EXPECT_EQ(toy().renderedFrames, 8);
    for (size_t i = 0; i < 8; ++i) {
        // Exact comparison is fair: the inputs are multiples of 1/32, so the sums have no
        // rounding.
        EXPECT_EQ(block.out[0][i], block.in[0][i] + block.in[2][i]);
        EXPECT_EQ(block.out[1][i], block.in[1][i] + block.in[3][i]);
    }
}

TEST(Instance, RateLatencyAndClip)
{
    FakeHost host;
    PlugInInstance* instance = host.instantiate(false);
    EXPECT_EQ(host.table().setSampleRate(instance, 0), kPlugInBadArgument);
    EXPECT_EQ(host.table().setSampleRate(instance, -44100), kPlugInBadArgument);
    // The library refused both rates itself; the process would have recorded them.
    EXPECT_EQ(toy().lastRate, 0);

    int32_t latency = 0;
    ASSERT_EQ(host.table().getLatency(instance, &latency), 0);
    // Qualified because the local variable hides the toy's constant of the same name.
    EXPECT_EQ(latency, toy::latency);

    // The toy throws if the meter poll brings arrays, so a 0 status proves they were null.
    int32_t clipped = -1;
    ASSERT_EQ(host.table().getClip(instance, &clipped), 0);
    EXPECT_EQ(clipped, 0);
    // At peak 3 the second output is 0.75 + 1.5 = 2.25, above the 1.0 at which the toy reports a
    // clip.
    Block loud(4, 3.0f);
    ASSERT_EQ(host.table().render(instance, loud.inputs.data(), 4, loud.outputs.data(), 2, 4), 0);
    ASSERT_EQ(host.table().getClip(instance, &clipped), 0);
    EXPECT_EQ(clipped, 1);
    ASSERT_EQ(host.table().getClip(instance, &clipped), 0);
    EXPECT_EQ(clipped, 0); // read and cleared
}

TEST(Instance, YieldReachesTheHost)
{
    FakeHost host;
    // The yield callback travels in the services given to newInstance, so an instance must be made
    // before the group can reach the host.
    host.instantiate(false);
    gProcessGroup->YieldCriticalSection();
    EXPECT_EQ(host.calls, std::vector<std::string>{"yield"});
}

} // namespace
} // namespace toy
