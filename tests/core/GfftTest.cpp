#include "core/GFFT.h"
#include "LiteralFft.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr unsigned kReal = 8192;
constexpr unsigned kHalf = 4096;

using Frame = std::vector<double>;

Frame spectrumOf(Frame samples)
{
    Frame out(kReal, -1.0);
    GFFT<12, double>().fftReal(samples.data(), out.data());
    return out;
}

Frame inverseOf(const Frame& spectrum)
{
    Frame out(kReal, -1.0);
    GFFT<12, double>().ifftReal(spectrum.data(), out.data());
    return out;
}

Frame seededNoise(unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    Frame frame(kReal);
    for (double& x : frame)
        x = uniform(generator);
    return frame;
}

// Every element of `spectrum` except those listed is 0 within tolerance.
void expectOnly(const Frame& spectrum, const std::vector<std::pair<unsigned, double>>& expected,
                double tolerance)
{
    std::vector<double> want(kReal, 0.0);
    for (auto [index, value] : expected)
        want[index] = value;
    for (unsigned i = 0; i < kReal; ++i)
        ASSERT_NEAR(spectrum[i], want[i], tolerance) << "element " << i;
}

TEST(Gfft, PackedSpectraOfKnownFrames)
{
    Frame ones(kReal, 1.0);
    expectOnly(spectrumOf(ones), {{0, 8192.0}}, 1e-9);

    Frame impulse(kReal, 0.0);
    impulse[0] = 1.0;
    const Frame flat = spectrumOf(impulse);
    std::vector<std::pair<unsigned, double>> realOnes;
    for (unsigned k = 0; k < kHalf; ++k)
        realOnes.push_back({2 * k, 1.0});
    realOnes.push_back({1, 1.0});
    expectOnly(flat, realOnes, 1e-12);

    Frame alternating(kReal);
    for (unsigned n = 0; n < kReal; ++n)
        alternating[n] = n % 2 ? -1.0 : 1.0;
    expectOnly(spectrumOf(alternating), {{1, 8192.0}}, 1e-9);
}

TEST(Gfft, CosineOfKCyclesLandsInBinK)
{
    for (unsigned k : {1u, 2u, 100u, 2048u, 4000u, 4095u}) {
        SCOPED_TRACE("k = " + std::to_string(k));
        Frame cosine(kReal);
        for (unsigned n = 0; n < kReal; ++n)
            cosine[n] = std::cos(2.0 * literal_fft::kPi * k * n / kReal);
        expectOnly(spectrumOf(cosine), {{2 * k, 4096.0}}, 1e-7);
    }
}

TEST(Gfft, InverseGivesFourThousandNinetySixTimesTheFrame)
{
    const Frame frame = seededNoise(7);
    const Frame spectrum = spectrumOf(frame);
    const Frame before = spectrum;
    const Frame back = inverseOf(spectrum);
    EXPECT_EQ(spectrum, before) << "the spectrum is read only";
    double worst = 0;
    for (unsigned n = 0; n < kReal; ++n)
        worst = std::max(worst, std::abs(back[n] / 4096.0 - frame[n]));
    EXPECT_LT(worst, 1e-14);
}

TEST(Gfft, ForwardUsesItsInputAsWorkSpace)
{
    Frame data = seededNoise(3);
    Frame first(kReal), second(kReal);
    GFFT<12, double> fft;
    fft.fftReal(data.data(), first.data());
    fft.fftReal(data.data(), second.data());
    EXPECT_NE(first, second);
}

// The butterflies must see the same doubles as in the depth-first form; compare bits.
void expectIdentical(const double* fast, const double* slow, unsigned count)
{
    ASSERT_EQ(std::memcmp(fast, slow, count * sizeof(double)), 0);
}

template <unsigned N> void compareComplexStages(unsigned seed)
{
    SCOPED_TRACE("N = " + std::to_string(N));
    Frame input = seededNoise(seed);
    input.resize(2 * N);
    for (bool inverse : {false, true}) {
        Frame fast = input, slow = input;
        gfft_detail::bitReverse<N>(fast.data());
        if (inverse) {
            DanielsonLanczos<N, double>().applyIFFT(fast.data());
            literal_fft::complexInverse(slow.data(), N);
        } else {
            DanielsonLanczos<N, double>().apply(fast.data());
            literal_fft::complexForward(slow.data(), N);
        }
        expectIdentical(fast.data(), slow.data(), 2 * N);
    }
}

TEST(Gfft, StagesMatchTheDepthFirstFormBitForBit)
{
    compareComplexStages<4>(1);
    compareComplexStages<8>(5); // odd numbers of stages end in a lone stage 2
    compareComplexStages<32>(6);
    compareComplexStages<64>(2);
    compareComplexStages<512>(3);
    compareComplexStages<4096>(4);
}

TEST(Gfft, RealTransformsMatchTheLiteralFormBitForBit)
{
    for (unsigned seed : {11u, 12u, 13u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Frame frame = seededNoise(seed);
        const Frame spectrum = spectrumOf(frame);
        Frame work = frame, slowSpectrum(kReal), slowBack(kReal);
        literal_fft::fftReal(work.data(), slowSpectrum.data());
        expectIdentical(spectrum.data(), slowSpectrum.data(), kReal);
        const Frame back = inverseOf(spectrum);
        literal_fft::ifftReal(spectrum.data(), slowBack.data());
        expectIdentical(back.data(), slowBack.data(), kReal);
    }
}

// Two different frames, so that twiddles shared wrongly or outputs swapped both show.
TEST(Gfft, PairedForwardMatchesTheLiteralFormBitForBit)
{
    for (unsigned seed : {21u, 23u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Frame a = seededNoise(seed), b = seededNoise(seed + 1);
        Frame workA = a, workB = b, outA(kReal, -1.0), outB(kReal, -1.0);
        GFFT<12, double>().fftRealPair(workA.data(), workB.data(), outA.data(), outB.data());
        Frame slowA(kReal), slowB(kReal);
        workA = a;
        workB = b;
        literal_fft::fftReal(workA.data(), slowA.data());
        literal_fft::fftReal(workB.data(), slowB.data());
        expectIdentical(outA.data(), slowA.data(), kReal);
        expectIdentical(outB.data(), slowB.data(), kReal);
    }
}

} // namespace
