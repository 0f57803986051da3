/*
 * Checks the fast Fourier transforms in two ways: against spectra known in advance, and bit for
 * bit against a plain literal form of the same arithmetic. The parameterised tests run once per
 * transform path, which the fixture forces for the length of a test. The helpers wrap the forward
 * and inverse real transforms in vectors, so that most tests only build a frame, transform it and
 * compare. Two plain tests look further inside, at the complex stages and at the twiddle factors
 * shared between the directions.
 */
#include "core/GFFT.h"
#include "FftPaths.h"
#include "LiteralFft.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace tessavine::test;

namespace {

// The 12 in GFFT<12, double> gives 2^12 = 4096 complex points, which hold 8192 real samples.
constexpr unsigned kReal = 8192;
constexpr unsigned kHalf = 4096;

using Frame = std::vector<double>;

// Takes the samples by value because fftReal overwrites its input. The output starts at -1, so an
// element left unwritten shows up in the comparisons.
Frame spectrumOf(Frame samples)
{
    Frame out(kReal, -1.0);
    GFFT<12, double>().fftReal(samples.data(), out.data());
    return out;
}

Frame inverseOf(const Frame& spectrum)
{
    Frame out(kReal, -1.0);
    // The workspace is put on the heap, not the stack.
    const auto work = std::make_unique<GfftWorkspace>();
    GFFT<12, double>().ifftReal(spectrum.data(), out.data(), *work);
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

// Every test runs on each transform path the machine has.
class Gfft : public ::testing::TestWithParam<gfft::FftPath>
{
protected:
    // A member, so the path is set before the test body runs and put back after it.
    ForcedFftPath path{GetParam()};
};

// Pins down the packing. Element 0 is bin 0, shown by the constant frame, and element 1 is the
// highest bin, shown by the alternating one; both are purely real. Bin k in between has its real
// part at 2k and its imaginary part at 2k + 1. An impulse at sample 0 therefore gives 1 at all
// even elements and at element 1.
TEST_P(Gfft, PackedSpectraOfKnownFrames)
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

// A cosine's sum of 8192 is shared equally by bin k and its mirror image, so 4096 appears at
// element 2k: for k = 100 at element 200. The values of k include the first bin, 1, and the last
// before the highest, 4095.
TEST_P(Gfft, CosineOfKCyclesLandsInBinK)
{
    for (unsigned k : {1u, 2u, 100u, 2048u, 4000u, 4095u}) {
        SCOPED_TRACE("k = " + std::to_string(k));
        Frame cosine(kReal);
        for (unsigned n = 0; n < kReal; ++n)
            cosine[n] = std::cos(2.0 * literal_fft::kPi * k * n / kReal);
        expectOnly(spectrumOf(cosine), {{2 * k, 4096.0}}, 1e-7);
    }
}

TEST_P(Gfft, InverseGivesFourThousandNinetySixTimesTheFrame)
{
    const Frame frame = seededNoise(7);
    const Frame spectrum = spectrumOf(frame);
    const Frame before = spectrum;
    const Frame back = inverseOf(spectrum);
    EXPECT_EQ(spectrum, before) << "the spectrum is read only";
    double worst = 0;
    // Neither direction scales its result, so the round trip multiplies by the number of complex
    // points, which is divided out here.
    for (unsigned n = 0; n < kReal; ++n)
        worst = std::max(worst, std::abs(back[n] / 4096.0 - frame[n]));
    EXPECT_LT(worst, 1e-14);
}

TEST_P(Gfft, ForwardUsesItsInputAsWorkSpace)
{
    Frame data = seededNoise(3);
    Frame first(kReal), second(kReal);
    GFFT<12, double> fft;
    fft.fftReal(data.data(), first.data());
    // Both calls get the same buffer; the second differs because the first has overwritten it.
    // Callers that still need their samples must pass a copy.
    fft.fftReal(data.data(), second.data());
    EXPECT_NE(first, second);
}

// The butterflies must see the same doubles as in the depth-first form; compare bits.
void expectIdentical(const double* fast, const double* slow, unsigned count)
{
    // memcmp also tells +0 from -0, which == would treat as equal.
    ASSERT_EQ(std::memcmp(fast, slow, count * sizeof(double)), 0);
}

// Compares the complex transform of N points in both directions. Only the fast form needs its
// input put into bit-reversed order first; the literal one takes it as it stands.
template <unsigned N> void compareComplexStages(unsigned seed)
{
    SCOPED_TRACE("N = " + std::to_string(N));
    Frame input = seededNoise(seed);
    // N complex points are 2N doubles, so the noise is cut to length; at N = 4096 all 8192 remain.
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

TEST(GfftStages, MatchTheDepthFirstFormBitForBit)
{
    // The sizes cover both cases: 4, 64 and 4096 are even powers of two, while 8, 32 and 512 are
    // odd ones.
    compareComplexStages<4>(1);
    compareComplexStages<8>(5); // odd numbers of stages end in a lone stage 2
    compareComplexStages<32>(6);
    compareComplexStages<64>(2);
    compareComplexStages<512>(3);
    compareComplexStages<4096>(4);
}

TEST_P(Gfft, RealTransformsMatchTheLiteralFormBitForBit)
{
    // Noise, and frames of exact zeros, whose signs the arithmetic fixes too.
    Frame impulse(kReal, 0.0);
    impulse[5] = 1.0;
    const Frame frames[] = {seededNoise(11), seededNoise(12), Frame(kReal, 0.0), impulse};
    for (const Frame& frame : frames) {
        // The loop variable refers into the array, so the pointer difference is the index of the
        // frame.
        SCOPED_TRACE("frame " + std::to_string(&frame - frames));
        const Frame spectrum = spectrumOf(frame);
        Frame work = frame, slowSpectrum(kReal), slowBack(kReal);
        literal_fft::fftReal(work.data(), slowSpectrum.data());
        expectIdentical(spectrum.data(), slowSpectrum.data(), kReal);
        const Frame back = inverseOf(spectrum);
        // Starts from the fast spectrum, just shown to equal the slow one, so both inverses get
        // the same bits.
        literal_fft::ifftReal(spectrum.data(), slowBack.data());
        expectIdentical(back.data(), slowBack.data(), kReal);
    }
}

// Two different frames, so that twiddles shared wrongly or outputs swapped both show.
TEST_P(Gfft, PairedForwardMatchesTheLiteralFormBitForBit)
{
    // The pairs use seeds 21 and 22, then 23 and 24, so no frame occurs twice.
    for (unsigned seed : {21u, 23u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Frame a = seededNoise(seed), b = seededNoise(seed + 1);
        Frame workA = a, workB = b, outA(kReal, -1.0), outB(kReal, -1.0);
        const auto work = std::make_unique<GfftWorkspace>();
        GFFT<12, double>().fftRealPair(workA.data(), workB.data(), outA.data(), outB.data(), *work);
        Frame slowA(kReal), slowB(kReal);
        // Refilled because the forward transforms use their input as work space.
        workA = a;
        workB = b;
        literal_fft::fftReal(workA.data(), slowA.data());
        literal_fft::fftReal(workB.data(), slowB.data());
        expectIdentical(outA.data(), slowA.data(), kReal);
        expectIdentical(outB.data(), slowB.data(), kReal);
    }
}

// The inverse's twiddles are the forward ones' exact conjugates (both recurrences are
// symmetric in the sign of the imaginary part), which the AVX2 path relies on: it makes one
// set per frame for both directions. The stages start from w = 1 + 0i in both directions, so
// the conjugate there is 0 - 0 = +0, not -0.
TEST(GfftTwiddles, TheInverseRecurrencesGiveTheExactConjugates)
{
    std::vector<double> forward(gfft_detail::kStageTableLength<kHalf>);
    std::vector<double> inverse(forward.size());
    gfft_detail::fillStageTable<kHalf, false>(forward.data(), [](unsigned) {});
    gfft_detail::fillStageTable<kHalf, true>(inverse.data(), [](unsigned) {});
    // Entries come in pairs, real part first: the real parts must agree as they are, the imaginary
    // parts after a change of sign.
    for (size_t i = 0; i < forward.size(); i += 2) {
        ASSERT_EQ(std::memcmp(&forward[i], &inverse[i], sizeof(double)), 0) << "stage entry " << i;
        // Subtracting from 0.0 turns +0 into +0, where a plain minus would give -0 and fail the
        // bitwise comparison at w = 1 + 0i.
        const double conjugate = 0.0 - inverse[i + 1];
        ASSERT_EQ(std::memcmp(&forward[i + 1], &conjugate, sizeof(double)), 0)
            << "stage entry " << i;
    }

    // The real split's: forward w' = w + (w wpr - ...), inverse wr' = wr - (wr c + wi s).
    gfft_detail::Rotation w = gfft_detail::splitRotation();
    const double c = 2.9413711778083974e-7, s = 0.0007669903187427045;
    // The starting values are 1 - c and s, the first step away from 1 + 0i, which matches the loop
    // starting at k = 1.
    double wr = 0.9999997058628822, wi = 0.0007669903187427045;
    for (unsigned k = 1; k < kHalf; ++k) {
        const double conjugate = -wi;
        ASSERT_EQ(std::memcmp(&w.wr, &wr, sizeof(double)), 0) << "split twiddle " << k;
        ASSERT_EQ(std::memcmp(&w.wi, &conjugate, sizeof(double)), 0) << "split twiddle " << k;
        w.advance();
        // The update of wi needs the wr from before this step, so it is saved first.
        const double wrOld = wr;
        wr = wr - (wr * c + wi * s);
        wi = wi - (wi * c - wrOld * s);
    }
}

// Instantiates the suite for the paths this machine can run; the names end in sse2 or avx2, so a
// failure tells which path it was.
INSTANTIATE_TEST_SUITE_P(Paths, Gfft, ::testing::ValuesIn(availableFftPaths()),
                         [](const auto& info) { return nameOf(info.param); });

} // namespace
