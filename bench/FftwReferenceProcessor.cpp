/*
 * Blends two sample streams into one by weighting their spectra bin by bin, in windowed
 * 8192-sample frames that advance by 4096. process() scales and filters the input, queues it in
 * two rings and hands out finished samples; whenever the rings hold a full frame it calls
 * processFrame(), which adds the blended result to the output ring. Both methods share omniRun and
 * eightRun as scratch space, so a run must be in the rings before a frame is made.
 */
#include "FftwReferenceProcessor.h"

#include "core/LowShelf.h"

#include <algorithm>
#include <cmath>

FftwReferenceProcessor::FftwReferenceProcessor(double sampleRate, bool shelfOn)
    : coefficient(PlugIn::shelfCoefficient(PlugIn::kFigureEightShelf.corner, sampleRate)),
      shelfOn(shelfOn), window(std::make_unique<double[]>(kHop)),
      curve(std::make_unique<double[]>(kHop)), omniRun(std::make_unique<float[]>(kFrame)),
      eightRun(std::make_unique<float[]>(kFrame)), omniFrame(fftw_alloc_real(kFrame)),
      eightFrame(fftw_alloc_real(kFrame)), outputFrame(fftw_alloc_real(kFrame)),
      omniSpectrum(fftw_alloc_complex(kHop + 1)), eightSpectrum(fftw_alloc_complex(kHop + 1))
{
    // Only the rising half is stored: i = 0 gives 0 and i = 4095 gives cos(pi) = -1, hence 1.
    // Since window[j] + window[4095 - j] is 1 up to rounding, overlapping halves add up to unit
    // gain.
    for (int32_t i = 0; i < kHop; ++i) {
        window[i] = std::cos(i / 8190.0 * 2.0 * M_PI) * -0.5 + 0.5;
    }
    // Frequencies become fractional bin numbers: at 48 kHz, 1000 Hz lies at 1000 / 48000 * 8192 =
    // 170.67.
    SPoint points[3] = {{50.0 / sampleRate * 8192.0, 1.0},
                        {1000.0 / sampleRate * 8192.0, 0.5},
                        {10000.0 / sampleRate * 8192.0, 0.0}};
    Spline(curve.get(), points, 3, kHop);
    // Planning overwrites the arrays, so it comes before any audio is loaded. The inverse plan
    // reads omniSpectrum, which is why the blend is written there.
    omniPlan = fftw_plan_dft_r2c_1d(kFrame, omniFrame, omniSpectrum, FFTW_MEASURE);
    eightPlan = fftw_plan_dft_r2c_1d(kFrame, eightFrame, eightSpectrum, FFTW_MEASURE);
    inversePlan = fftw_plan_dft_c2r_1d(kFrame, omniSpectrum, outputFrame, FFTW_MEASURE);
}

FftwReferenceProcessor::~FftwReferenceProcessor()
{
    fftw_destroy_plan(inversePlan);
    fftw_destroy_plan(eightPlan);
    fftw_destroy_plan(omniPlan);
    fftw_free(eightSpectrum);
    fftw_free(omniSpectrum);
    fftw_free(outputFrame);
    fftw_free(eightFrame);
    fftw_free(omniFrame);
}

void FftwReferenceProcessor::process(const float* omni, const float* eight, float* out,
                                     int32_t frames)
{
    PlugIn::ShelfState state{lastIn, lastOut};
    for (int32_t done = 0; done < frames;) {
        // A run stops where the frame fills: with 8000 samples queued and 512 to come, it takes
        // 192, then the other 320 after the frame. The minimum of 1 keeps the loop advancing.
        const int32_t run = std::min(frames - done, std::max(1, kFrame - omniRing.getLength()));
        for (int32_t i = 0; i < run; ++i) {
            omniRun[i] = omni[done + i] * gain;
            peakOmni = std::max(peakOmni, std::fabs(omniRun[i]));
            eightRun[i] =
                shelfOn ? static_cast<float>(
                              gain * PlugIn::shelfStep(eight[done + i], coefficient,
                                                       PlugIn::kFigureEightShelf.boost, state))
                        : eight[done + i] * gain;
            peakEight = std::max(peakEight, std::fabs(eightRun[i]));
        }
        omniRing.putElements(omniRun.get(), run);
        eightRing.putElements(eightRun.get(), run);
        // Output is taken before this run's frame is made, so that frame is first heard in the
        // next run; any shortfall becomes silence.
        const int32_t ready = std::clamp(outputRing.getLength(), 0, run);
        outputRing.popElements(out + done, ready);
        std::fill(out + done + ready, out + done + run, 0.0f);
        done += run;
        if (omniRing.getLength() >= kFrame) {
            processFrame();
        }
    }
    lastIn = state.lastIn;
    lastOut = state.lastOut;
}

void FftwReferenceProcessor::processFrame()
{
    auto loadFrame = [&](const RingBuffer& ring, double* frame) {
        float* staging = eightRun.get();
        ring.getElements(0, staging, kFrame);
        for (int32_t j = 0; j < kHop; ++j) {
            frame[j] = staging[j] * window[j];
            frame[kFrame - 1 - j] = staging[kFrame - 1 - j] * window[j];
        }
    };
    loadFrame(omniRing, omniFrame);
    loadFrame(eightRing, eightFrame);
    // Only half the frame is dropped; the later 4096 samples open the next one.
    omniRing.remove(kHop);
    eightRing.remove(kHop);

    fftw_execute(omniPlan);
    fftw_execute(eightPlan);
    // FFTW keeps bins 0 to 4096 as complex values; the Nyquist bin takes the curve's last.
    for (int32_t k = 0; k <= kHop; ++k) {
        const double h = curve[std::min(k, kHop - 1)];
        omniSpectrum[k][0] = omniSpectrum[k][0] * h + eightSpectrum[k][0] * (1.0 - h);
        omniSpectrum[k][1] = omniSpectrum[k][1] * h + eightSpectrum[k][1] * (1.0 - h);
    }
    fftw_execute(inversePlan); // 8192 times the frame

    float* result = omniRun.get();
    for (int32_t j = 0; j < kFrame; ++j) {
        result[j] = static_cast<float>(outputFrame[j] * (1.0 / 8192.0));
    }
    outputRing.addElements(result, kFrame);
    // Steps back one hop so that the next frame's rising half is added onto this one's falling
    // half.
    outputRing.rewindLength(kHop);
}
