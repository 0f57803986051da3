#include "core/PlugIn_Processor.h"

#include "core/GFFT.h"
#include "core/LowShelf.h"
#include "core/ParameterTable.h"
#include "core/ValueHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <xmmintrin.h>

namespace PlugIn {

namespace {

constexpr auto relaxed = std::memory_order_relaxed;

// The inverse transform yields 4096 times the frame; this factor (a power of two, so exact)
// undoes it while overlap-adding.
constexpr double kInverseScale = 0.000244140625;

// Converts a model index to an integer only when the float truncates to one that fits;
// converting NaN or an out-of-range float directly is undefined.
bool truncateToInt32(float value, int32_t& result)
{
    if (!(value >= -2147483648.0f && value < 2147483648.0f)) {
        return false;
    }
    result = static_cast<int32_t>(value);
    return true;
}

// Raises a peak that another thread may reset meanwhile; a reset between load and store is
// seen by the compare-exchange, so neither the reset nor this block's peak is lost.
void raisePeak(std::atomic<float>& peak, float candidate)
{
    float current = peak.load(relaxed);
    while (current < candidate && !peak.compare_exchange_weak(current, candidate, relaxed)) {
    }
}

// out[i] = in[i] * gain, four samples at a time: the same float products.
void applyGain(const float* in, float gain, float* out, int32_t count)
{
    const __m128 factor = _mm_set1_ps(gain);
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        _mm_storeu_ps(out + i, _mm_mul_ps(_mm_loadu_ps(in + i), factor));
    }
    for (; i < count; ++i) {
        out[i] = in[i] * gain;
    }
}

// The larger of peak and every |x[i]|, four lanes at a time. NaN is skipped as
// std::max(peak, |x|) skips it (_mm_max_ps gives its second operand when one is NaN), and the
// maximum of non-negative values does not depend on the order they are taken in.
float peakOf(const float* x, int32_t count, float peak)
{
    const __m128 signBit = _mm_set1_ps(-0.0f);
    __m128 lanes = _mm_set1_ps(peak);
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        lanes = _mm_max_ps(_mm_andnot_ps(signBit, _mm_loadu_ps(x + i)), lanes);
    }
    alignas(16) float four[4];
    _mm_store_ps(four, lanes);
    peak = std::max(std::max(four[0], four[1]), std::max(four[2], four[3]));
    for (; i < count; ++i) {
        peak = std::max(peak, std::fabs(x[i]));
    }
    return peak;
}

// Packed spectrum element i belongs to bin i / 2, except element 1, the Nyquist value,
// which takes the curve's last bin. mix(omni, eight, h) writes the output into omni.
template <class Mix>
void forEachWeightedElement(double* omni, const double* eight, const double* h, Mix mix)
{
    mix(omni[0], eight[0], h[0]);
    mix(omni[1], eight[1], h[PlugIn_Processor::kCurveLength - 1]);
    for (int32_t k = 1; k < PlugIn_Processor::kCurveLength; ++k) {
        mix(omni[2 * k], eight[2 * k], h[k]);
        mix(omni[2 * k + 1], eight[2 * k + 1], h[k]);
    }
}

} // namespace

PlugIn_Processor::PlugIn_Processor(PlugIn_PlugInProcessor* /*owner: never used*/)
    : omniFrame(std::make_unique<double[]>(kFrameLength)),
      eightFrame(std::make_unique<double[]>(kFrameLength)),
      omniSpectrum(std::make_unique<double[]>(kFrameLength)),
      eightSpectrum(std::make_unique<double[]>(kFrameLength)),
      outputFrame(std::make_unique<double[]>(kFrameLength)),
      window(std::make_unique<double[]>(kHopLength)),
      omniScratch(std::make_unique<float[]>(kFrameLength)),
      eightScratch(std::make_unique<float[]>(kFrameLength)),
      fftWork(std::make_unique<GfftWorkspace>())
{
    // 0.5 - 0.5 cos(2 pi i / 8190): window[0] = 0, window[4095] = 1, and the halves of
    // consecutive frames add up to exactly 1 (window[i] + window[4095 - i] = 1).
    for (int32_t i = 0; i < kHopLength; ++i) {
        window[i] = std::cos(i / 8190.0 * 2.0 * M_PI) * -0.5 + 0.5;
    }
}

PlugIn_Processor::~PlugIn_Processor() = default;

void PlugIn_Processor::setSampleRate(double rate)
{
    if (!(std::isfinite(rate) && rate > 0.0)) {
        hasRate.store(false, relaxed);
        return;
    }
    omniGain.store(0.0f, relaxed);
    eightGain.store(0.0f, relaxed);
    sampleRate.store(rate, relaxed);
    hasRate.store(true, relaxed);
    for (int32_t index = 0; index < kParameterCount; ++index) {
        UpdateParameter(static_cast<uint32_t>(index),
                        static_cast<float>(getParameterDefaultValue(index)));
    }
}

void PlugIn_Processor::UpdateParameter(uint32_t index, float value)
{
    switch (index) {
    case kLowType:
    case kMidType:
    case kHighType: {
        SPoint& point = controlPoints[index / 2];
        if (static_cast<double>(value) != point.y) { // NaN counts as a change
            point.y = value;
            curveDirty = true;
        }
        break;
    }
    case kLowFrequency:
    case kMidFrequency:
    case kHighFrequency: {
        // Without a rate there are no bins; the next valid rate applies the defaults anyway.
        if (!hasRate.load(relaxed)) {
            break;
        }
        const double bins = static_cast<double>(value) / sampleRate.load(relaxed) * 8192.0;
        SPoint& point = controlPoints[(index - 1) / 2];
        if (bins != point.x) {
            point.x = bins;
            curveDirty = true;
        }
        break;
    }
    case kMicOmniType:
        truncateToInt32(value, micOmniType);
        break;
    case kMicEightType:
        if (value != static_cast<float>(micEightType) && truncateToInt32(value, micEightType)) {
            shelfLastIn.store(0.0, relaxed);
            shelfLastOut.store(0.0, relaxed);
            configureFilter();
        }
        break;
    case kSoloState:
        updateSolo(value);
        break;
    case kProximityCompensation:
        if (value == 1.0f) {
            proximityCompensation.store(true, relaxed);
            configureFilter();
        } else {
            proximityCompensation.store(false, relaxed);
        }
        break;
    case kMicLOmniGain:
        omniGain.store(static_cast<float>(db2ratio(value)), relaxed);
        break;
    case kMicLEightGain:
        eightGain.store(static_cast<float>(db2ratio(value)), relaxed);
        break;
    default:
        std::printf("trying to update parameter %d, which is not defined",
                    static_cast<int32_t>(index));
        break;
    }

    if (curveDirty) {
        Spline(patternCurve.draft(), controlPoints, 3, kCurveLength);
        patternCurve.publish();
        curveDirty = false;
    }
}

void PlugIn_Processor::updateSolo(float value)
{
    // Truncation toward zero maps exactly the values in (-1, 7) onto codes 0 to 6; anything
    // else (NaN included) is no code and changes nothing.
    if (!(value > -1.0f && value < 7.0f)) {
        return;
    }
    soloCode.store(static_cast<uint8_t>(static_cast<int32_t>(value)), relaxed);
}

PlugIn_Processor::SoloFlags PlugIn_Processor::soloFlags(uint8_t code)
{
    //                                     preOmni preEight postOmni postEight
    static constexpr SoloFlags kFlags[] = {{false, false, false, false}, // 0 normal
                                           {true, false, false, false},  // 1 omni
                                           {true, true, false, false},   // 2 average
                                           {false, true, false, false},  // 3 figure-eight
                                           {false, false, true, false},  // 4 weighted omni
                                           {false, false, true, true},   // 5 normal
                                           {false, false, false, true}}; // 6 weighted eight
    return kFlags[code];
}

float PlugIn_Processor::GetFloatValue(uint32_t index)
{
    switch (index) {
    case kLowType:
    case kMidType:
    case kHighType:
        return static_cast<float>(controlPoints[index / 2].y);
    case kLowFrequency:
    case kMidFrequency:
    case kHighFrequency: // bins back to Hz: x * rate / 8192
        return static_cast<float>(controlPoints[(index - 1) / 2].x * sampleRate.load(relaxed) *
                                  0.0001220703125);
    case kMicOmniType:
        return static_cast<float>(micOmniType);
    case kMicEightType:
        return static_cast<float>(micEightType);
    case kSoloState: // never reported, so never saved with the settings
        return 0.0f;
    case kProximityCompensation:
        return proximityCompensation.load(relaxed) ? 1.0f : 0.0f;
    case kMicLOmniGain:
        return static_cast<float>(ratio2db(omniGain.load(relaxed)));
    case kMicLEightGain:
        return static_cast<float>(ratio2db(eightGain.load(relaxed)));
    default:
        std::printf("trying to get parameter %d, which is not defined",
                    static_cast<int32_t>(index));
        return 0.0f;
    }
}

void PlugIn_Processor::getValue(uint32_t id, void* out)
{
    if (id != kPeakValuesId) {
        return;
    }
    const PeakValues peaks{peakOmni.exchange(0.0f, relaxed), peakEight.exchange(0.0f, relaxed)};
    std::memcpy(out, &peaks, sizeof peaks);
}

void PlugIn_Processor::configureFilter()
{
    const Microphone* microphone = microphoneBox->getMicrophone(7, micEightType);
    if (microphone == nullptr || microphone->getName() == nullptr) {
        return;
    }
    const char* name = microphone->getName();
    if (std::strcmp(name, "KRT 8") == 0) {
        loShelf.store(Shelf::figureEight, relaxed);
    } else if (std::strcmp(name, "KRT 4C") == 0) {
        loShelf.store(Shelf::cardioid, relaxed);
    } else {
        loShelf.store(Shelf::none, relaxed);
    }
}

double PlugIn_Processor::loShelfCardiod(double x)
{
    return shelfSample(x, Shelf::cardioid);
}

double PlugIn_Processor::loShelfFigureEight(double x)
{
    return shelfSample(x, Shelf::figureEight);
}

double PlugIn_Processor::shelfSample(double x, Shelf shelf)
{
    const ShelfConstants& constants = shelf == Shelf::cardioid ? kCardioidShelf : kFigureEightShelf;
    ShelfState state{shelfLastIn.load(relaxed), shelfLastOut.load(relaxed)};
    const double a = shelfCoefficient(constants.corner, sampleRate.load(relaxed));
    const double y = shelfStep(x, a, constants.boost, state);
    shelfLastIn.store(state.lastIn, relaxed);
    shelfLastOut.store(state.lastOut, relaxed);
    return y;
}

void PlugIn_Processor::Process(const AudioBuffer& in, const AudioBuffer& out, int32_t frames)
{
    if (out.numChannels < 1 || in.numChannels != 2 * int64_t{out.numChannels} || frames <= 0) {
        return;
    }
    float* const output = out.channels[0];
    if (!hasRate.load(relaxed)) {
        std::fill_n(output, frames, 0.0f);
        return;
    }
    const float* const omniIn = in.channels[0];
    const float* const eightIn = in.channels[1];

    // The settings of this call, taken once.
    const float omniFactor = omniGain.load(relaxed);
    const float eightFactor = eightGain.load(relaxed);
    const Shelf shelf = proximityCompensation.load(relaxed) ? loShelf.load(relaxed) : Shelf::none;
    const ShelfConstants& constants = shelf == Shelf::cardioid ? kCardioidShelf : kFigureEightShelf;
    const double a =
        shelf == Shelf::none ? 0.0 : shelfCoefficient(constants.corner, sampleRate.load(relaxed));
    ShelfState state{shelfLastIn.load(relaxed), shelfLastOut.load(relaxed)};

    // The capsules' peaks of this call; max(peak, |x|) ignores NaN as the comparisons do.
    float blockPeakOmni = 0.0f;
    float blockPeakEight = 0.0f;
    float* const omniRun = omniScratch.get();
    float* const eightRun = eightScratch.get();

    // Runs end where a frame is due (the omni ring alone decides), so within a run the
    // rings move in whole spans. Every input sample of a run is read before its output is
    // written, which keeps in-place buffers safe.
    for (int32_t done = 0; done < frames;) {
        const int32_t run =
            std::min(frames - done, std::max(1, kFrameLength - omniRing.getLength()));
        applyGain(omniIn + done, omniFactor, omniRun, run);
        blockPeakOmni = peakOf(omniRun, run, blockPeakOmni);
        if (shelf == Shelf::none) {
            applyGain(eightIn + done, eightFactor, eightRun, run);
        } else {
            for (int32_t i = 0; i < run; ++i) {
                const double shelved = shelfStep(eightIn[done + i], a, constants.boost, state);
                eightRun[i] = static_cast<float>(static_cast<double>(eightFactor) * shelved);
            }
        }
        blockPeakEight = peakOf(eightRun, run, blockPeakEight);
        omniRing.putElements(omniRun, run);
        eightRing.putElements(eightRun, run);

        const int32_t ready = std::clamp(outputRing.getLength(), 0, run);
        outputRing.popElements(output + done, ready);
        std::fill(output + done + ready, output + done + run, 0.0f);

        done += run;
        if (omniRing.getLength() >= kFrameLength) {
            processFrame();
        }
    }

    if (shelf != Shelf::none) {
        shelfLastIn.store(state.lastIn, relaxed);
        shelfLastOut.store(state.lastOut, relaxed);
    }
    raisePeak(peakOmni, blockPeakOmni);
    raisePeak(peakEight, blockPeakEight);
}

void PlugIn_Processor::processFrame()
{
    const SoloFlags flags = soloFlags(soloCode.load(relaxed));
    const bool transformed = !flags.soloPreOmni && !flags.soloPreEight;
    float* const result = omniScratch.get();
    if (transformed && gfft::activeFftPath() == gfft::FftPath::avx2) {
        // The whole frame in one pass from the rings' samples: windowing, both transforms, the
        // weighting and the inverse, scaled to float.
        omniRing.getElements(0, omniScratch.get(), kFrameLength);
        eightRing.getElements(0, eightScratch.get(), kFrameLength);
        omniRing.remove(kHopLength);
        eightRing.remove(kHopLength);
        const bool omniAlone = flags.soloPostOmni && !flags.soloPostEight;
        const bool eightAlone = flags.soloPostEight && !flags.soloPostOmni;
        const auto mix = omniAlone    ? gfft_avx2::FrameMix::omniAlone
                         : eightAlone ? gfft_avx2::FrameMix::eightAlone
                                      : gfft_avx2::FrameMix::both;
        gfft_avx2::weightedFrame(omniScratch.get(), eightScratch.get(), window.get(),
                                 patternCurve.latest(), mix, *fftWork, omniSpectrum.get(), result);
    } else {
        loadFrames();
        const double* const o = omniFrame.get();
        const double* const e = eightFrame.get();
        if (flags.soloPreOmni && flags.soloPreEight) {
            for (int32_t j = 0; j < kFrameLength; ++j) {
                result[j] = static_cast<float>(0.5 * e[j] + 0.5 * o[j]);
            }
        } else if (flags.soloPreOmni || flags.soloPreEight) {
            const double* const alone = flags.soloPreOmni ? o : e;
            for (int32_t j = 0; j < kFrameLength; ++j) {
                result[j] = static_cast<float>(alone[j]);
            }
        } else {
            applyPattern(flags);
            const double* const mixed = outputFrame.get();
            for (int32_t j = 0; j < kFrameLength; ++j) {
                result[j] = static_cast<float>(mixed[j] * kInverseScale);
            }
        }
    }
    // The first hop lands on the previous frame's uncounted second half; the second half is
    // uncounted in turn, for the next frame to add onto.
    outputRing.addElements(result, kFrameLength);
    outputRing.rewindLength(kHopLength);
}

void PlugIn_Processor::loadFrames()
{
    // The last 8192 samples of each capsule, windowed on the way to double:
    //   frame[j] = ring[j] * window[j]          for j <  4096 (rising half)
    //   frame[j] = ring[j] * window[8191 - j]   for j >= 4096 (falling half)
    float* const staging = eightScratch.get();
    auto loadFrame = [&](const RingBuffer& ring, double* frame) {
        ring.getElements(0, staging, kFrameLength);
        for (int32_t j = 0; j < kHopLength; ++j) {
            frame[j] = static_cast<double>(staging[j]) * window[j];
        }
        for (int32_t j = kHopLength; j < kFrameLength; ++j) {
            frame[j] = static_cast<double>(staging[j]) * window[kFrameLength - 1 - j];
        }
    };
    loadFrame(omniRing, omniFrame.get());
    loadFrame(eightRing, eightFrame.get());
    omniRing.remove(kHopLength);
    eightRing.remove(kHopLength);
}

void PlugIn_Processor::applyPattern(SoloFlags flags)
{
    // Both flags or neither: the full mix. A part that is not heard is not transformed.
    const bool omniAlone = flags.soloPostOmni && !flags.soloPostEight;
    const bool eightAlone = flags.soloPostEight && !flags.soloPostOmni;
    double* const omni = omniSpectrum.get();
    double* const eight = eightSpectrum.get();
    if (omniAlone) {
        GFFT<12, double>().fftReal(omniFrame.get(), omni);
    } else if (eightAlone) {
        GFFT<12, double>().fftReal(eightFrame.get(), eight);
    } else {
        GFFT<12, double>().fftRealPair(omniFrame.get(), eightFrame.get(), omni, eight, *fftWork);
    }

    // Omni weighted by H, figure-eight by 1 - H, summed into the omni spectrum.
    const double* const h = patternCurve.latest();
    if (omniAlone) {
        forEachWeightedElement(omni, eight, h, [](double& o, double, double w) { o = o * w; });
    } else if (eightAlone) {
        forEachWeightedElement(omni, eight, h,
                               [](double& o, double e, double w) { o = e * (1.0 - w); });
    } else {
        forEachWeightedElement(omni, eight, h,
                               [](double& o, double e, double w) { o = o * w + e * (1.0 - w); });
    }
    GFFT<12, double>().ifftReal(omni, outputFrame.get(), *fftWork);
}

} // namespace PlugIn
