/*
 * Mixes an omni and a figure-eight signal into one output whose blend varies with frequency. Each
 * sample gets its gain and optional shelf, updates the peaks and enters the input rings; once 8192
 * are waiting, a frame is windowed, transformed, weighted by the curve, transformed back and put
 * in the output ring. Frames advance by 4096 samples and overlap by half. Filter memory, peaks and
 * rings carry over between calls, so the block size does not affect the result.
 */
#include "LiteralProcessor.h"

#include "LiteralFft.h"
#include "core/Spline.h"

#include <cmath>

namespace tessavine::test {

LiteralProcessor::LiteralProcessor(const LiteralSettings& settings)
    : settings(settings),
      omniGain(static_cast<float>(std::pow(10.0, static_cast<double>(settings.omniGainDb) / 20))),
      eightGain(static_cast<float>(std::pow(10.0, static_cast<double>(settings.eightGainDb) / 20))),
      omniFrame(8192), eightFrame(8192), omniSpectrum(8192), eightSpectrum(8192), outputFrame(8192),
      curve(4096), window(4096)
{
    // Codes 1 to 3 tap the signals before the curve, 4 to 6 after it. The middle code of each
    // trio, 2 or 5, sets both flags, and any other value sets none.
    const int code = settings.soloCode;
    preOmni = code == 1 || code == 2;
    preEight = code == 2 || code == 3;
    postOmni = code == 4 || code == 5;
    postEight = code == 5 || code == 6;
    SPoint points[3];
    for (int i = 0; i < 3; ++i) {
        // Hertz become a bin position: 1000 Hz at a rate of 48000 lands at 170.67.
        points[i].x = static_cast<double>(settings.frequencies[i]) / settings.rate * 8192.0;
        points[i].y = static_cast<double>(settings.types[i]);
    }
    Spline(curve.data(), points, 3, 4096);
    // Only the rising half is stored. It runs from 0 at i = 0 to 1 at i = 4095, and window[k] +
    // window[4095 - k] is 1, so overlapping frames add up to unit gain.
    for (int i = 0; i < 4096; ++i) {
        window[i] = std::cos((i / 8190.0) * 2 * M_PI) * (-0.5) + 0.5;
    }
}

double LiteralProcessor::shelf(double x)
{
    const bool cardioid = settings.shelf == LiteralSettings::Shelf::cardioid;
    const double c = cardioid ? 1.6666666666666667 : 1.1389521640091116;
    const double b = cardioid ? 0.3999999999999999 : 1.512;
    // The tiny offset keeps the recursion from decaying into denormal numbers during silence.
    const double xin = x + 1e-20;
    const double wd = 628.3185307179587 / settings.rate;
    const double a = (1 + c * std::tan(-wd / 2)) / (1 + c * std::tan(wd / 2));
    const double y = (1 - a) * 0.5 * (xin + lastIn) + a * lastOut;
    lastOut = y;
    lastIn = xin;
    // For a constant input y settles at xin, giving a gain of 1 + b, 1.4 for the cardioid; at the
    // highest frequency y tends to 0 and the gain to 1.
    return y * b + xin;
}

void LiteralProcessor::process(const float* omni, const float* eight, float* out, int32_t frames)
{
    for (int32_t s = 0; s < frames; ++s) {
        const float o = omni[s] * omniGain;
        if (o > peakOmni) {
            peakOmni = o;
        } else if (-o > peakOmni) {
            peakOmni = -o;
        }
        const float e = settings.shelf != LiteralSettings::Shelf::none
                            ? static_cast<float>(static_cast<double>(eightGain) *
                                                 shelf(static_cast<double>(eight[s])))
                            : eight[s] * eightGain;
        if (e > peakEight) {
            peakEight = e;
        } else if (-e > peakEight) {
            peakEight = -e;
        }
        omniRing.putElement(o);
        eightRing.putElement(e);
        // The pop comes before frame(), so the first processed sample leaves at s = 8192, not
        // 8191.
        out[s] = outputRing.getLength() >= 1 ? outputRing.popElement() : 0.0f;
        if (omniRing.getLength() >= 8192) {
            frame();
        }
    }
}

void LiteralProcessor::frame()
{
    for (int j = 0; j < 8192; ++j) {
        outputFrame[j] = omniSpectrum[j] = eightSpectrum[j] = 0.0;
    }
    for (int j = 0; j < 8192; ++j) {
        omniFrame[j] = omniRing.getElement(j);
        eightFrame[j] = eightRing.getElement(j);
    }
    omniRing.remove(4096);
    eightRing.remove(4096);
    for (int k = 0; k < 4096; ++k) {
        omniFrame[k] *= window[k];
        eightFrame[k] *= window[k];
        omniFrame[8191 - k] *= window[k];
        eightFrame[8191 - k] *= window[k];
    }
    // This path skips the transforms but keeps the window and overlap, so its delay matches the
    // filtered path.
    if (preOmni || preEight) {
        for (int j = 0; j < 8192; ++j) {
            const double value = preOmni && preEight ? 0.5 * eightFrame[j] + 0.5 * omniFrame[j]
                                 : preOmni           ? omniFrame[j]
                                                     : eightFrame[j];
            outputRing.addElement(static_cast<float>(value));
        }
        outputRing.rewindLength(4096);
        return;
    }
    literal_fft::fftReal(omniFrame.data(), omniSpectrum.data());
    literal_fft::fftReal(eightFrame.data(), eightSpectrum.data());
    eightSpectrum[0] *= 1 - curve[0];
    omniSpectrum[0] *= curve[0];
    // Entry 1 holds bin 4096, one past the end of the curve, so it takes the last weight.
    eightSpectrum[1] *= 1 - curve[4095];
    omniSpectrum[1] *= curve[4095];
    for (int k = 1; k < 4096; ++k) {
        eightSpectrum[2 * k] *= 1 - curve[k];
        eightSpectrum[2 * k + 1] *= 1 - curve[k];
        omniSpectrum[2 * k] *= curve[k];
        omniSpectrum[2 * k + 1] *= curve[k];
    }
    if (postOmni && !postEight) {
        // the omni part alone
    } else if (postEight && !postOmni) {
        omniSpectrum = eightSpectrum;
    } else {
        for (int j = 0; j < 8192; ++j) {
            omniSpectrum[j] += eightSpectrum[j];
        }
    }
    literal_fft::ifftReal(omniSpectrum.data(), outputFrame.data());
    for (int j = 0; j < 8192; ++j) {
        // The factor is 1 / 4096, which cancels the gain of the unscaled inverse.
        outputRing.addElement(static_cast<float>(outputFrame[j] * 0.000244140625));
    }
    outputRing.rewindLength(4096);
}

} // namespace tessavine::test
