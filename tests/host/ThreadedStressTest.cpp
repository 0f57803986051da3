// One instance driven by three threads, as a workstation drives a plug-in: the real-time
// thread renders through the routine table without a lock; a control thread sets controls and
// restores saved state; the user-interface thread polls the meters, idles, lets the editor's
// timers run and draws the open editor. The last two take the host's critical section (one
// recursive lock) around every call, as the routine table asks. Every count is fixed and every
// edit comes from a seeded generator; the threads start each round together. Afterwards the
// instance holds exactly the state that the same edits give when applied in order on one
// thread, and no output sample was ever NaN or infinite. The program lies in a bundle with the
// plug-in's resources, so the processors choose their shelves from the shipped models and the
// editor draws the shipped images; the tsan preset runs it under ThreadSanitizer.
#include "EditionHost.h"
#include "Signals.h"

#include "edition/EditionConstants.h"
#include "pluginlib/CEffectProcess.h"

#include <carbon/Timer.h>
#include <carbon/Window.h>
#include <vstgui/CBitmap.h>

#include <gtest/gtest.h>

#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace tessavine::test {
namespace {

constexpr int kRounds = 48;
constexpr int kBlocksPerRound = 24;
constexpr int kEditsPerRound = 8;
constexpr int kInterfaceStepsPerRound = 3;
constexpr int32_t kLongestBlock = 1024;
constexpr int kRecords = 3; // saved states of each kind to restore

// The threads wait here until all of them have arrived, so that each round starts together.
class RoundStart
{
public:
    explicit RoundStart(int threads) : threads(threads) {}

    void arriveAndWait()
    {
        std::unique_lock<std::mutex> lock(mutex);
        const uint64_t round = generation;
        if (++arrived == threads) {
            arrived = 0;
            ++generation;
            allArrived.notify_all();
            return;
        }
        allArrived.wait(lock, [&] { return generation != round; });
    }

private:
    const int threads;
    std::mutex mutex;
    std::condition_variable allArrived;
    int arrived = 0;
    uint64_t generation = 0;
};

// What the control thread does: a host change of one control, a restore of one saved record
// of either kind, or a save of the whole state (as a workstation saves while it plays).
struct Edit
{
    enum class Kind { control, controlState, settings, save };
    Kind kind;
    int32_t index; // control
    int32_t value; // control: its host value
    size_t record; // controlState, settings
};

struct SavedRecords
{
    std::vector<Bytes> controlState;
    std::vector<Bytes> settings;
};

// Records made by the plug-in itself from assorted settings, each kind restorable.
SavedRecords recordsFromTheProcess(std::mt19937& generator)
{
    std::uniform_int_distribution<int32_t> anyValue(INT32_MIN, INT32_MAX);
    SavedRecords records;
    EditionHost donor;
    for (int r = 0; r < kRecords; ++r) {
        for (int32_t index = 1; index <= Edition::kControlCount; ++index) {
            donor.setValue(index, anyValue(generator));
        }
        records.controlState.push_back(donor.chunk(kControlStateChunkID));
        records.settings.push_back(donor.chunk(Edition::kSettingsChunkID));
    }
    return records;
}

std::vector<Edit> seededEdits(std::mt19937& generator)
{
    std::uniform_int_distribution<int32_t> anyControl(1, Edition::kControlCount);
    std::uniform_int_distribution<int32_t> anyValue(INT32_MIN, INT32_MAX);
    std::uniform_int_distribution<size_t> anyRecord(0, kRecords - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    std::vector<Edit> edits;
    for (int i = 0; i < kRounds * kEditsPerRound; ++i) {
        const int p = percent(generator);
        const Edit::Kind kind = p < 70   ? Edit::Kind::control
                                : p < 80 ? Edit::Kind::controlState
                                : p < 90 ? Edit::Kind::settings
                                         : Edit::Kind::save;
        edits.push_back(
            Edit{kind, anyControl(generator), anyValue(generator), anyRecord(generator)});
    }
    return edits;
}

// Everything of the instance that the edits decide: the host controls, and the processors'
// values as the settings chunk holds them.
struct State
{
    std::vector<int32_t> controls;
    Bytes controlState;
    Bytes settings;
};

State stateOf(const EditionHost& host)
{
    return State{host.controlValues(), host.chunk(kControlStateChunkID),
                 host.chunk(Edition::kSettingsChunkID)};
}

// Applies `edit`; a save appends the state to `saves`.
void apply(EditionHost& host, const Edit& edit, const SavedRecords& records,
           std::vector<State>& saves)
{
    switch (edit.kind) {
    case Edit::Kind::control:
        host.setValue(edit.index, edit.value);
        break;
    case Edit::Kind::controlState:
        EXPECT_EQ(host.setChunk(kControlStateChunkID, records.controlState[edit.record]), 0);
        break;
    case Edit::Kind::settings:
        EXPECT_EQ(host.setChunk(Edition::kSettingsChunkID, records.settings[edit.record]), 0);
        break;
    case Edit::Kind::save:
        saves.push_back(stateOf(host));
        break;
    }
}

// [audio thread] Renders kBlocksPerRound blocks of seeded lengths from `inputs`, starting at
// `position`; answers how many output samples were not finite.
int64_t renderRound(const EditionHost& host, std::vector<std::vector<float>>& inputs,
                    std::vector<std::vector<float>>& outputs, size_t& position,
                    std::mt19937& lengths)
{
    std::uniform_int_distribution<int32_t> anyLength(1, kLongestBlock);
    int64_t nonFinite = 0;
    for (int b = 0; b < kBlocksPerRound; ++b) {
        const int32_t frames = anyLength(lengths);
        float* in[EditionHost::kInputs];
        float* out[EditionHost::kOutputs];
        for (size_t c = 0; c < inputs.size(); ++c) {
            in[c] = inputs[c].data() + position;
        }
        for (size_t c = 0; c < outputs.size(); ++c) {
            out[c] = outputs[c].data();
        }
        EXPECT_EQ(host.table().render(host.instance(), in, EditionHost::kInputs, out,
                                      EditionHost::kOutputs, frames),
                  0);
        for (const std::vector<float>& channel : outputs) {
            for (int32_t s = 0; s < frames; ++s) {
                nonFinite += std::isfinite(channel[size_t(s)]) ? 0 : 1;
            }
        }
        position += size_t(frames);
    }
    return nonFinite;
}

using Automation = EditionHost::Automation;

// What a run leaves: the states its saves took, then the state at the end; and how many output
// samples were not finite.
struct Outcome
{
    std::vector<State> saves;
    int64_t nonFinite = 0;
};

// [test thread] The edits on the control thread while the audio thread renders `inputs` and the
// user-interface thread keeps the editor open and busy.
Outcome runOnThreeThreads(Automation automation, const std::vector<Edit>& edits,
                          const SavedRecords& records, std::vector<std::vector<float>>& inputs)
{
    Outcome run;
    EditionHost host(automation, EditionHost::Views::shown);
    std::recursive_mutex criticalSection; // the host's, around every call but render
    RoundStart roundStart(3);
    carbon::Window window(0, 0, 780, 402); // content 22 pixels taller than the editor
    const Rect whole = {0, 0, 380, 780};

    std::thread audio([&] {
        std::vector<std::vector<float>> outputs(EditionHost::kOutputs,
                                                std::vector<float>(kLongestBlock));
        std::mt19937 lengths(7);
        size_t position = 0;
        for (int round = 0; round < kRounds; ++round) {
            roundStart.arriveAndWait();
            run.nonFinite += renderRound(host, inputs, outputs, position, lengths);
        }
    });
    std::thread control([&] {
        for (int round = 0; round < kRounds; ++round) {
            roundStart.arriveAndWait();
            for (int e = 0; e < kEditsPerRound; ++e) {
                std::lock_guard<std::recursive_mutex> lock(criticalSection);
                apply(host, edits[size_t(round * kEditsPerRound + e)], records, run.saves);
            }
        }
    });
    std::thread userInterface([&] {
        {
            std::lock_guard<std::recursive_mutex> lock(criticalSection);
            EXPECT_EQ(host.table().setViewPort(host.instance(), window.port()), 0);
        }
        for (int round = 0; round < kRounds; ++round) {
            roundStart.arriveAndWait();
            for (int step = 0; step < kInterfaceStepsPerRound; ++step) {
                std::lock_guard<std::recursive_mutex> lock(criticalSection);
                int32_t clipped = -1;
                EXPECT_EQ(host.table().getClip(host.instance(), &clipped), 0);
                EXPECT_TRUE(clipped == 0 || clipped == 1) << clipped;
                EXPECT_EQ(host.table().idle(host.instance()), 0);
                carbon::RunLoop::advance(50); // the editor's idle timer
                EXPECT_EQ(host.table().draw(host.instance(), &whole), 0);
            }
        }
        std::lock_guard<std::recursive_mutex> lock(criticalSection);
        EXPECT_EQ(host.table().setViewPort(host.instance(), nullptr), 0);
    });
    audio.join();
    control.join();
    userInterface.join();
    run.saves.push_back(stateOf(host));
    return run;
}

// [test thread] The same edits in order on one thread, without audio or editor.
Outcome runInOrder(Automation automation, const std::vector<Edit>& edits,
                   const SavedRecords& records)
{
    Outcome run;
    EditionHost host(automation, EditionHost::Views::shown);
    for (const Edit& edit : edits) {
        apply(host, edit, records, run.saves);
    }
    run.saves.push_back(stateOf(host));
    return run;
}

TEST(ThreadedStress, RenderingEditsAndTheEditorTogetherEndAsTheEditsInOrder)
{
    std::mt19937 generator(20261219);
    const SavedRecords records = recordsFromTheProcess(generator);
    const std::vector<Edit> edits = seededEdits(generator);
    std::vector<std::vector<float>> inputs;
    for (uint32_t c = 0; c < uint32_t(EditionHost::kInputs); ++c) {
        inputs.push_back(whiteNoise(kRounds * kBlocksPerRound * kLongestBlock, 70 + c, 0.5f));
    }

    // Both kinds of host: without the automation service a host change reaches the editor at
    // once, on the control thread; with it, at the next idle, on the user-interface thread.
    for (Automation automation : {Automation::none, Automation::answerAtOnce}) {
        SCOPED_TRACE(automation == Automation::none ? "no automation" : "automation");
        const Outcome threaded = runOnThreeThreads(automation, edits, records, inputs);
        const Outcome inOrder = runInOrder(automation, edits, records);
        EXPECT_EQ(threaded.nonFinite, 0);
        ASSERT_EQ(threaded.saves.size(), inOrder.saves.size());
        for (size_t k = 0; k < inOrder.saves.size(); ++k) {
            EXPECT_EQ(threaded.saves[k].controls, inOrder.saves[k].controls) << "save " << k;
            EXPECT_EQ(threaded.saves[k].controlState, inOrder.saves[k].controlState)
                << "save " << k;
            EXPECT_EQ(threaded.saves[k].settings, inOrder.saves[k].settings) << "save " << k;
        }
    }
    EXPECT_FALSE(VSTGUI::getResourceFolder().empty()) << "the editor found no shipped images";
}

} // namespace
} // namespace tessavine::test
