#pragma once

#include "core/FftPath.h"
#include "core/GfftAvx2.h"
#include "core/GfftWorkspace.h"

#include <cmath>
#include <emmintrin.h>
#include <type_traits>

// Radix-2 FFT with the size as a template parameter, so every stage is expanded at compile
// time: no precomputed tables, no allocation, no run-time size tests. GFFT<12, double>
// transforms 8192 real samples through one 4096-point complex transform.
//
// Complex arrays are interleaved (element m: real at 2m, imaginary at 2m + 1). The packed real
// spectrum of 8192 doubles holds X_0 at [0], X_4096 at [1] and X_k at [2k], [2k+1] for
// k = 1..4095; the forward transform is not normalised.
//
// Results are identical, bit for bit, to the plain depth-first form in which every group of
// every stage runs its own twiddle recurrence w' = w + (w wp). What differs is only when the
// values are made and in which order independent butterflies run:
// - every stage's recurrence runs once per call, and all of them in one interleaved loop, so
//   that their chains of dependent steps overlap instead of following one another;
// - the butterflies and the real split work on (re, im) pairs in SSE2 registers, with the same
//   IEEE operations on each value: a - b is written a + (-b), which rounds identically, and
//   every product and sum keeps its operands' order.
// SSE2 is part of baseline x86-64; no fused multiply-add is involved. Where the CPU has AVX2,
// the transforms run through GfftAvx2.h instead (FftPath.h), with the same doubles.
//
// [audio thread] Never allocates.

namespace gfft_detail {

template <typename T> constexpr T kPi = T(3.141592653589793238462643383279502884L);

// One stage's trigonometric recurrence, advanced exactly as the depth-first form does.
struct Rotation
{
    double wr, wi, wpr, wpi;

    void advance()
    {
        const double wrOld = wr;
        wr = wr + (wr * wpr - wi * wpi);
        wi = wi + (wi * wpr + wrOld * wpi);
    }
};

// A recurrence held as [wr, wi] in one register, so that its chain never waits on memory:
//   w' = w + (w [wpr, wpr] + [wi, wr] [-wpi, wpi]),
// lane by lane wr + (wr wpr + wi (-wpi)) and wi + (wi wpr + wr wpi), which rounds exactly as
// Rotation::advance does.
struct PackedRotation
{
    __m128d w, wp, wq;

    PackedRotation() = default;
    explicit PackedRotation(const Rotation& r)
        : w(_mm_set_pd(r.wi, r.wr)), wp(_mm_set1_pd(r.wpr)), wq(_mm_set_pd(r.wpi, -r.wpi))
    {}
    void advance()
    {
        w = _mm_add_pd(w, _mm_add_pd(_mm_mul_pd(w, wp), _mm_mul_pd(_mm_shuffle_pd(w, w, 1), wq)));
    }
};

// w runs over e^(-2 pi i k / 8192), k = 1 .. 4095: the real split's recurrence.
inline Rotation splitRotation()
{
    return {0.9999997058628822, -0.0007669903187427045, -2.9413711778083974e-7,
            -0.0007669903187427045};
}

// The recurrence of the stage that combines two N/2-point transforms (w starts at 1).
template <unsigned N, bool Inverse> Rotation stageRotation()
{
    const double wtemp = std::sin(kPi<double> / double(N));
    const double sine = std::sin(2.0 * kPi<double> / double(N));
    return {1.0, 0.0, -2.0 * wtemp * wtemp, Inverse ? sine : -sine};
}

// Twiddles of every stage N = 4, 8, .., M of an M-point transform, N/2 complex values each,
// stage N at double offset N - 4: 2M - 4 doubles in all.
template <unsigned M> constexpr unsigned kStageTableLength = 2 * M - 4;

template <unsigned N, bool Inverse> void initRotations(PackedRotation* rotations)
{
    if constexpr (N >= 4) {
        initRotations<N / 2, Inverse>(rotations);
        rotations[__builtin_ctz(N) - 2] = PackedRotation(stageRotation<N, Inverse>());
    }
}

// Rounds [2 << (First - 1), 2 << First) of fillStageTable (from 0 for First = 0): the rounds
// in which stage First is the shortest still running, so every stage of the round is known at
// compile time and its chain stays in a register.
template <unsigned First, unsigned Stages, class Extra>
[[gnu::always_inline]] inline void fillStageRounds(double* table, PackedRotation* packed,
                                                   Extra& extra)
{
    constexpr unsigned begin = First == 0 ? 0 : 1u << First;
    for (unsigned r = begin; r < (2u << First); ++r) {
        // Stage s has 2 << s twiddles.
#pragma GCC unroll 16
        for (unsigned s = First; s < Stages; ++s) {
            _mm_storeu_pd(table + (4u << s) - 4 + 2 * r, packed[s].w);
            packed[s].advance();
        }
        extra(r);
    }
    if constexpr (First + 1 < Stages) {
        fillStageRounds<First + 1, Stages>(table, packed, extra);
    }
}

// Fills the table of every stage in one loop over the twiddle index r: the stages' recurrences
// are independent, so their steps overlap. extra(r) runs once per round, for other work that
// does not depend on the table to overlap with these chains.
// Always inlined, so that extra is inlined too where the caller is compiled for AVX2.
template <unsigned M, bool Inverse, class Extra>
[[gnu::always_inline]] inline void fillStageTable(double* table, Extra extra)
{
    constexpr unsigned kStages = __builtin_ctz(M) - 1; // N = 4 << s for s = 0 .. kStages - 1
    PackedRotation packed[kStages];
    initRotations<M, Inverse>(packed);
    fillStageRounds<0, kStages>(table, packed, extra);
}

// -x for the lanes set in the mask: exact, and x + (-y) rounds as x - y does.
inline __m128d flipSigns(__m128d x, __m128d mask)
{
    return _mm_xor_pd(x, mask);
}
inline __m128d lowSignMask()
{
    return _mm_set_pd(0.0, -0.0);
}
inline __m128d highSignMask()
{
    return _mm_set_pd(-0.0, 0.0);
}

// Butterfly on a = element k, b = element k + N/2 with w = twiddle k:
//   tr = br wr - bi wi,  ti = br wi + bi wr;  b = a - t;  a = a + t.
// In lanes: t = [br, br] [wr, wi] + [bi, bi] [-wi, wr].
inline void butterfly(__m128d& a, __m128d& b, __m128d w)
{
    const __m128d wTurned = flipSigns(_mm_shuffle_pd(w, w, 1), lowSignMask());
    const __m128d t = _mm_add_pd(_mm_mul_pd(_mm_unpacklo_pd(b, b), w),
                                 _mm_mul_pd(_mm_unpackhi_pd(b, b), wTurned));
    b = _mm_sub_pd(a, t);
    a = _mm_add_pd(a, t);
}

// The butterfly of stage 2, whose twiddle is 1: b = a - b; a = a + b.
inline void sumAndDifference(__m128d& a, __m128d& b)
{
    const __m128d sum = _mm_add_pd(a, b);
    b = _mm_sub_pd(a, b);
    a = sum;
}

// 1-based bit reversal of N complex values (2N doubles), each pair exchanged once.
template <unsigned N> inline void bitReverse(double* data)
{
    unsigned j = 1;
    for (unsigned i = 1; i < 2 * N; i += 2) {
        if (j > i) {
            const __m128d x = _mm_loadu_pd(data + j - 1);
            _mm_storeu_pd(data + j - 1, _mm_loadu_pd(data + i - 1));
            _mm_storeu_pd(data + i - 1, x);
        }
        unsigned m = N;
        while (m >= 2 && j > m) {
            j -= m;
            m >>= 1;
        }
        j += m;
    }
}

} // namespace gfft_detail

// The stage that combines two N/2-point transforms into one of N points, run together with
// the stage N/2 before it: one pass over the data does both, and the stages below run the same
// way, two at a time, down to a lone stage 2 where their number is odd.
template <unsigned N, typename T> class DanielsonLanczos
{
    static_assert(N >= 4 && (N & (N - 1)) == 0, "N must be a power of two");
    static_assert(std::is_same_v<T, double>, "the SSE2 butterflies are written for double");

public:
    // Forward transform of N complex points in place: input bit-reversed, output natural.
    // Uses 2N doubles of stack for the stages' twiddles.
    void apply(T* data) { applyOwnTable<false>(data); }
    // The same with the opposite sign of the exponent, unnormalised.
    void applyIFFT(T* data) { applyOwnTable<true>(data); }

    // The same with the twiddles of every stage taken from `table` (fillStageTable<N>).
    template <bool Inverse> static void applyGroups(T* data, unsigned groups, const T* table)
    {
        if constexpr (N >= 8) {
            DanielsonLanczos<N / 4, T>::template applyGroups<Inverse>(data, groups * 4, table);
        }
        combineTwoStages(data, groups, table);
    }

private:
    template <bool Inverse> static void applyOwnTable(T* data)
    {
        T table[gfft_detail::kStageTableLength<N>];
        gfft_detail::fillStageTable<N, Inverse>(table, [](unsigned) {});
        applyGroups<Inverse>(data, 1, table);
    }

    // Each round loads elements k, k + N/4, k + N/2, k + 3N/4 of a group once; stage N/2 pairs
    // them (first and second, third and fourth) with its twiddle k, then stage N pairs the
    // results (first and third with twiddle k, second and fourth with twiddle k + N/4). Every
    // butterfly sees the values and does the operations it would in a pass of its own.
    static void combineTwoStages(T* data, unsigned groups, const T* table)
    {
        constexpr unsigned quarter = N / 2; // N/4 complex values, in doubles
        const T* full = table + N - 4;
        for (unsigned g = 0; g < groups; ++g) {
            T* p = data + 2 * N * g;
            for (unsigned k = 0; k < quarter; k += 2) {
                __m128d x0 = _mm_loadu_pd(p + k);
                __m128d x1 = _mm_loadu_pd(p + quarter + k);
                __m128d x2 = _mm_loadu_pd(p + 2 * quarter + k);
                __m128d x3 = _mm_loadu_pd(p + 3 * quarter + k);
                if constexpr (N == 4) {
                    gfft_detail::sumAndDifference(x0, x1);
                    gfft_detail::sumAndDifference(x2, x3);
                } else {
                    const __m128d w = _mm_loadu_pd(table + N / 2 - 4 + k);
                    gfft_detail::butterfly(x0, x1, w);
                    gfft_detail::butterfly(x2, x3, w);
                }
                gfft_detail::butterfly(x0, x2, _mm_loadu_pd(full + k));
                gfft_detail::butterfly(x1, x3, _mm_loadu_pd(full + quarter + k));
                _mm_storeu_pd(p + k, x0);
                _mm_storeu_pd(p + quarter + k, x1);
                _mm_storeu_pd(p + 2 * quarter + k, x2);
                _mm_storeu_pd(p + 3 * quarter + k, x3);
            }
        }
    }
};

// A lone stage 2, below an odd number of stages: its twiddle is 1, so no product.
template <typename T> class DanielsonLanczos<2, T>
{
public:
    template <bool> static void applyGroups(T* data, unsigned groups, const T*)
    {
        for (unsigned g = 0; g < groups; ++g) {
            T* p = data + 4 * g;
            __m128d first = _mm_loadu_pd(p);
            __m128d second = _mm_loadu_pd(p + 2);
            gfft_detail::sumAndDifference(first, second);
            _mm_storeu_pd(p, first);
            _mm_storeu_pd(p + 2, second);
        }
    }
};

// Real transform of 2^(P+1) samples through a complex transform of 2^P points.
template <unsigned P, typename T> class GFFT
{
    static_assert(P == 12, "the twiddle start values below are those of 8192 real points");

public:
    static constexpr unsigned kComplexPoints = 1u << P;
    static constexpr unsigned kRealPoints = 2 * kComplexPoints;

    // data: kRealPoints samples, used as work space (its contents are lost).
    // out: the packed spectrum, every element written. data and out must be distinct.
    void fftReal(T* data, T* out);

    // fftReal of two frames at once, sharing the twiddles: outA and outB receive exactly what
    // fftReal(dataA, outA) and fftReal(dataB, outB) would. All four arrays must be distinct;
    // dataA and dataB are work space.
    void fftRealPair(T* dataA, T* dataB, T* outA, T* outB, GfftWorkspace& work);

    // Inverse of fftReal: spectrum is read only; out receives kComplexPoints times the frame.
    void ifftReal(const T* spectrum, T* out, GfftWorkspace& work);

private:
    static constexpr unsigned n = kComplexPoints;
    static_assert(gfft_detail::kStageTableLength<n> <= kRealPoints, "the table must fit in out");

    // From the complex transform z of the samples taken in pairs to packed spectrum element k:
    //   u = (Im Z_k + Im Z_m) / 2,  v = (Re Z_m - Re Z_k) / 2,  m = 4096 - k,
    //   X_k = [(Re Z_k + Re Z_m) / 2 + (wr u - wi v),  (Im Z_k - Im Z_m) / 2 + (wi u + wr v)].
    // w holds [wr, wi]; halving is exact, so x / 2 is written x * 0.5.
    static void splitElement(const T* z, unsigned k, __m128d w, T* out)
    {
        const __m128d half = _mm_set1_pd(0.5);
        const __m128d high = gfft_detail::highSignMask();
        const __m128d zk = _mm_loadu_pd(z + 2 * k);
        const __m128d zm = _mm_loadu_pd(z + 2 * (n - k));
        const __m128d sums = _mm_mul_pd(_mm_add_pd(zk, gfft_detail::flipSigns(zm, high)), half);
        const __m128d uv =
            _mm_mul_pd(_mm_add_pd(_mm_shuffle_pd(zk, zm, 1),
                                  gfft_detail::flipSigns(_mm_shuffle_pd(zm, zk, 1), high)),
                       half);
        const __m128d wTurned =
            gfft_detail::flipSigns(_mm_shuffle_pd(w, w, 1), gfft_detail::lowSignMask());
        const __m128d rotated = _mm_add_pd(_mm_mul_pd(w, _mm_unpacklo_pd(uv, uv)),
                                           _mm_mul_pd(wTurned, _mm_unpackhi_pd(uv, uv)));
        _mm_storeu_pd(out + 2 * k, _mm_add_pd(sums, rotated));
    }

    static void splitEnds(const T* z, T* out)
    {
        out[0] = z[0] + z[1];
        out[1] = z[0] - z[1];
    }

    DanielsonLanczos<kComplexPoints, T> stages;
};

template <unsigned P, typename T> void GFFT<P, T>::fftReal(T* data, T* out)
{
    if (gfft::activeFftPath() == gfft::FftPath::avx2) {
        gfft_avx2::fftReal(data, out);
        return;
    }
    // out is free until the split, so it holds the stages' twiddles meanwhile.
    gfft_detail::bitReverse<n>(data);
    gfft_detail::fillStageTable<n, false>(out, [](unsigned) {});
    stages.template applyGroups<false>(data, 1, out);

    splitEnds(data, out);
    gfft_detail::Rotation w = gfft_detail::splitRotation();
    for (unsigned k = 1; k < n; ++k) {
        splitElement(data, k, _mm_set_pd(w.wi, w.wr), out);
        w.advance();
    }
}

template <unsigned P, typename T>
void GFFT<P, T>::fftRealPair(T* dataA, T* dataB, T* outA, T* outB, GfftWorkspace& work)
{
    if (gfft::activeFftPath() == gfft::FftPath::avx2) {
        gfft_avx2::fftRealPair(dataA, dataB, outA, outB, work);
        return;
    }
    // Until the split, outB holds the stages' twiddles and outA the split's: twiddle k at
    // [2k, 2k+1], where spectrum element k goes, read just before it is overwritten. The
    // split's recurrence, the longest, runs two steps per round of the stages' recurrences.
    gfft_detail::PackedRotation split(gfft_detail::splitRotation());
    gfft_detail::fillStageTable<n, false>(outB, [&](unsigned r) {
        for (unsigned k = 2 * r + 1; k <= 2 * r + 2 && k < n; ++k) {
            _mm_storeu_pd(outA + 2 * k, split.w);
            split.advance();
        }
    });
    gfft_detail::bitReverse<n>(dataA);
    gfft_detail::bitReverse<n>(dataB);
    stages.template applyGroups<false>(dataA, 1, outB);
    stages.template applyGroups<false>(dataB, 1, outB);

    splitEnds(dataA, outA);
    splitEnds(dataB, outB);
    for (unsigned k = 1; k < n; ++k) {
        const __m128d w = _mm_loadu_pd(outA + 2 * k);
        splitElement(dataA, k, w, outA);
        splitElement(dataB, k, w, outB);
    }
}

template <unsigned P, typename T>
void GFFT<P, T>::ifftReal(const T* spectrum, T* out, GfftWorkspace& work)
{
    if (gfft::activeFftPath() == gfft::FftPath::avx2) {
        gfft_avx2::ifftReal(spectrum, out, work);
        return;
    }
    out[0] = (spectrum[0] + spectrum[1]) / 2;
    out[1] = (spectrum[0] - spectrum[1]) / 2;

    // w runs over e^(+2 pi i k / 8192). The split's recurrence is the longest chain; the
    // stages' twiddles are made in the same loop, two split steps per round, to overlap it.
    const T c = 2.9413711778083974e-7;
    const T s = 0.0007669903187427045;
    T wr = 0.9999997058628822;
    T wi = 0.0007669903187427045;
    auto splitElement = [&](unsigned k) {
        const T xkr = spectrum[2 * k], xki = spectrum[2 * k + 1];
        const T xmr = spectrum[2 * (n - k)], xmi = spectrum[2 * (n - k) + 1];
        const T y = (xki + xmi) / 2;
        const T z = (xkr - xmr) / 2;
        const T m = wr * wr + wi * wi;
        out[2 * k] = (xkr + xmr) / 2 - (wr * y + wi * z) / m;
        out[2 * k + 1] = (xki - xmi) / 2 + (wr * z - wi * y) / m;
        const T wrOld = wr;
        wr = wr - (wr * c + wi * s);
        wi = wi - (wi * c - wrOld * s);
    };
    T* const table = work.stageTwiddles;
    gfft_detail::fillStageTable<n, true>(table, [&](unsigned r) {
        splitElement(2 * r + 1);
        if (2 * r + 2 < n) {
            splitElement(2 * r + 2);
        }
    });

    gfft_detail::bitReverse<n>(out);
    stages.template applyGroups<true>(out, 1, table);
}
