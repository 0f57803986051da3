#pragma once

#include "core/CurveExchange.h"
#include "core/GfftWorkspace.h"
#include "core/MicrophoneBoxReference.h"
#include "core/ProcessorTypes.h"
#include "core/RingBuffer.h"
#include "core/Spline.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace PlugIn {

// The signal processor of one microphone: capsule gains, the optional proximity shelf on
// the figure-eight capsule, capsule peaks, and the pattern weighting of both capsules on
// 8192-sample frames with 50 % overlap. The output is the weighted mix, 8192 samples late.
//
// Threads: construct and destroy on the main thread. Process runs on the audio thread;
// setSampleRate, UpdateParameter and configureFilter on the control path (one thread at a
// time, the host serialises them); getValue on the user-interface thread. Values that cross
// between these are atomic (relaxed: the same machine code as plain fields on x86); the
// pattern curve goes to the audio thread through a triple buffer, so a frame never sees a
// half-computed curve. Process takes each setting once per call and each curve once per
// frame, so a change lands at the next call or frame.
//
// Calling order: construct; setSampleRate before the first Process (until a valid rate is
// set, Process writes silence); then any number of the other calls; destroy.
class PlugIn_Processor
{
public:
    static constexpr int32_t kFrameLength = 8192;  // samples per transformed frame
    static constexpr int32_t kHopLength = 4096;    // samples between frames
    static constexpr int32_t kRingLength = 12288;  // three hops: see RingBuffer's overlap-add
    static constexpr int32_t kCurveLength = 4096;  // bins of the pattern curve
    static constexpr int32_t kParameterCount = 12; // parameters 0 to 11 (ParameterTable.h)

    // [main thread] may allocate; throws std::bad_alloc, releasing what it took. Takes a
    // reference to the shared microphone data (loading it if this is the first holder).
    // owner: the effect process that creates the processor; the processor never uses it.
    explicit PlugIn_Processor(PlugIn_PlugInProcessor* owner);
    // [main thread] Releases the microphone data reference and every buffer.
    ~PlugIn_Processor();
    PlugIn_Processor(const PlugIn_Processor&) = delete;
    PlugIn_Processor& operator=(const PlugIn_Processor&) = delete;

    // [control thread] never allocates. Sets the rate in Hz and returns parameters 0 to 11
    // to their defaults; rings, frames, peaks and the shelf state are kept. A rate that is
    // 0, negative or not finite is not taken: the processor then counts as having no rate
    // (Process writes silence, frequency updates are skipped) until a valid one arrives.
    void setSampleRate(double rate);

    // [any thread] The delay of the output behind the input, in samples: always 8192.
    double GetLatencySamples() const { return kFrameLength; }

    // [control thread] never allocates (a moved point recomputes the pattern curve into the
    // triple buffer's spare curve). Applies the plain value of parameter 0 to 11
    // (ParameterTable.h); 10 and 11 are this processor's omni and figure-eight gains in dB. Another
    // index prints "trying to update parameter %d, which is not defined" (no line break) and
    // changes nothing. A model index that is NaN or fits no 32-bit integer, and a solo value that
    // truncates to no code 0 to 6, change nothing.
    void UpdateParameter(uint32_t index, float value);

    // [control thread, or any thread while no update runs] never allocates. The plain value
    // of parameter 0 to 11 as the processor holds it; parameter 8 (solo) always reads 0.
    // Another index prints "trying to get parameter %d, which is not defined" and gives 0.
    float GetFloatValue(uint32_t index);

    // [user-interface thread] never allocates. For kPeakValuesId: writes this processor's
    // PeakValues (8 bytes) to out and resets both peaks to 0, in one step per peak, so no
    // peak that Process records is lost. Any other id leaves out untouched.
    void getValue(uint32_t id, void* out);

    // [audio thread] never allocates, takes no lock. Processes `frames` samples from in's
    // channels 0 (omni) and 1 (figure-eight) into out's channel 0; the channels must hold
    // `frames` samples; out's channel may be an input channel's memory (in place). Returns at once,
    // touching nothing, unless out has at least one channel and in exactly twice as many; further
    // channels are ignored. A count of 0 or less does nothing.
    void Process(const AudioBuffer& in, const AudioBuffer& out, int32_t frames);

    // [control thread] Chooses the proximity shelf from the chosen figure-eight model: the
    // figure-eight shelf for "KRT 8", the cardioid shelf for "KRT 4C", none for any other
    // name; a missing model or name keeps the current choice.
    void configureFilter();

    // [audio or control thread, not both at once] One sample through the cardioid or the
    // figure-eight shelf at the current rate; advances the shelf state.
    double loShelfCardiod(double x);
    double loShelfFigureEight(double x);

private:
    enum class Shelf : uint8_t { none, cardioid, figureEight };

    // The solo code decoded (soloFlags); one code is held, so a frame never mixes two.
    struct SoloFlags
    {
        bool soloPreOmni;
        bool soloPreEight;
        bool soloPostOmni;
        bool soloPostEight;
    };
    static SoloFlags soloFlags(uint8_t code);

    double shelfSample(double x, Shelf shelf);
    void updateSolo(float value);
    void processFrame();
    void loadFrames();
    void applyPattern(SoloFlags solo);

    MicrophoneBoxReference microphoneBox; // first: released only after the buffers are gone

    std::atomic<Shelf> loShelf{Shelf::none};
    std::atomic<double> shelfLastOut{0.0};
    std::atomic<double> shelfLastIn{0.0};
    std::atomic<double> sampleRate{0.0};
    std::atomic<bool> hasRate{false};
    std::atomic<float> omniGain{0.0f};
    std::atomic<float> eightGain{0.0f};

    RingBuffer outputRing{kRingLength};
    RingBuffer omniRing{kRingLength};
    RingBuffer eightRing{kRingLength};

    std::unique_ptr<double[]> omniFrame;
    std::unique_ptr<double[]> eightFrame;
    std::unique_ptr<double[]> omniSpectrum;
    std::unique_ptr<double[]> eightSpectrum;
    std::unique_ptr<double[]> outputFrame;
    std::unique_ptr<double[]> window; // rising half of the analysis window
    // Float staging between the caller's channels, the rings and the frames.
    std::unique_ptr<float[]> omniScratch;
    std::unique_ptr<float[]> eightScratch;
    std::unique_ptr<GfftWorkspace> fftWork; // the transforms' twiddles and lanes, per frame

    CurveExchange patternCurve{kCurveLength}; // H[k], the omni weight of bin k
    SPoint controlPoints[3] = {};             // Low, Mid, High: x in bins, y the Type

    std::atomic<uint8_t> soloCode{0}; // 0 to 6
    int32_t micOmniType = 0;
    int32_t micEightType = 0;
    bool curveDirty = false;
    std::atomic<bool> proximityCompensation{false};
    std::atomic<float> peakOmni{0.0f};
    std::atomic<float> peakEight{0.0f};

    // The audio thread must never wait on a lock hidden inside an atomic.
    static_assert(std::atomic<uint8_t>::is_always_lock_free, "the solo code must be lock-free");
    static_assert(std::atomic<double>::is_always_lock_free, "doubles must be lock-free");
    static_assert(std::atomic<float>::is_always_lock_free, "floats must be lock-free");
    static_assert(std::atomic<Shelf>::is_always_lock_free, "the shelf choice must be lock-free");
};

} // namespace PlugIn
