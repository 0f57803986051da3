// Nothing that runs while audio plays may touch the heap.

#include "AllocationCounter.h"
#include "FftPaths.h"
#include "ProcessorRig.h"
#include "Signals.h"

#include "core/MicrophoneBox.h"
#include "core/ParameterTable.h"

#include <gtest/gtest.h>

using namespace tessavine::test;

TEST(ProcessorAllocation, ProcessingReadingAndParameterChangesNeverAllocate)
{
    FigureEightModels models;
    const std::vector<float> omni = whiteNoise(20000, 31);
    const std::vector<float> eight = whiteNoise(20000, 32);
    std::vector<float> out(omni.size());
    PeakValues peaks{};

    for (gfft::FftPath path : availableFftPaths()) {
        ForcedFftPath forced(path);
        auto processor = makeProcessor({{kProximityCompensation, 1.0f}});
        AllocationCounter counter;
        // Every solo code, with the shelf on, over many frames and odd block sizes.
        for (int round = 0; round < 14; ++round) {
            processor->UpdateParameter(kSoloState, static_cast<float>(round % 7));
            processor->UpdateParameter(kMidFrequency, 500.0f + 100.0f * round);
            processor->UpdateParameter(kMicEightType, static_cast<float>(round % 3));
            int32_t start = 0;
            for (int32_t block : {1, 37, 512, 4096, 8192, 7000}) {
                float* in[2] = {const_cast<float*>(omni.data()) + start,
                                const_cast<float*>(eight.data()) + start};
                float* outs[1] = {out.data() + start};
                processor->Process(PlugIn::AudioBuffer{2, in}, PlugIn::AudioBuffer{1, outs}, block);
                start += block;
            }
            processor->getValue(kPeakValuesId, &peaks);
            for (uint32_t index = 0; index < 12; ++index) {
                processor->GetFloatValue(index);
            }
        }
        processor->setSampleRate(44100.0);
        EXPECT_EQ(counter.count(), 0) << nameOf(path);
    }
}

// Failing each of the constructor's allocations in turn: the failure reaches the caller, the
// microphone data reference is given back and nothing leaks (the sanitizer build checks that).
TEST(ProcessorAllocation, AFailedAllocationInTheConstructorReleasesWhatItTook)
{
    FigureEightModels models; // holds the box, so the constructor loads nothing itself
    MicrophoneBox* box = MicrophoneBox::instance;
    const int32_t holders = box->refCount;
    const int64_t failures = failEachAllocationInTurn(
        [&] {
            PlugIn::PlugIn_Processor processor(nullptr);
            EXPECT_EQ(box->refCount, holders + 1);
        },
        [&](int64_t n) { EXPECT_EQ(box->refCount, holders) << "allocation " << n; });
    EXPECT_GE(failures, 12) << "three rings, eight arrays and the curve, at least";
}
