#pragma once

#include <cmath>
#include <utility>

// Radix-2 FFT with the size as a template parameter, so every stage is expanded at compile
// time: no tables, no allocation, no run-time size tests. GFFT<12, double> transforms 8192 real
// samples through one 4096-point complex transform.
//
// Complex arrays are interleaved (element m: real at 2m, imaginary at 2m + 1). The packed real
// spectrum of 8192 doubles holds X_0 at [0], X_4096 at [1] and X_k at [2k], [2k+1] for
// k = 1..4095; the forward transform is not normalised.
//
// Each stage's twiddles come from the trigonometric recurrence w' = w + (w wp) once per call and
// are then applied to every group of that stage; the butterflies see exactly the values they
// would if each group ran the recurrence itself, so results are identical to the plain
// depth-first form, only the recurrence is not repeated per group.
//
// [audio thread] Never allocates; scratch for one stage's twiddles lives on the stack.

namespace gfft_detail {

template <typename T> constexpr T kPi = T(3.141592653589793238462643383279502884L);

// 1-based bit reversal of N complex values (2N doubles), each pair exchanged once.
template <unsigned N, typename T> inline void bitReverse(T* data)
{
    unsigned j = 1;
    for (unsigned i = 1; i < 2 * N; i += 2) {
        if (j > i) {
            std::swap(data[j - 1], data[i - 1]);
            std::swap(data[j], data[i]);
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

// The stage that combines two N/2-point transforms into one of N points.
template <unsigned N, typename T> class DanielsonLanczos
{
    static_assert(N >= 4 && (N & (N - 1)) == 0, "N must be a power of two");

public:
    // Forward transform of N complex points in place: input bit-reversed, output natural.
    void apply(T* data) { applyGroups<false>(data, 1); }
    // The same with the opposite sign of the exponent, unnormalised.
    void applyIFFT(T* data) { applyGroups<true>(data, 1); }

    // Transforms `groups` consecutive blocks of N complex points, stage by stage.
    template <bool Inverse> void applyGroups(T* data, unsigned groups)
    {
        next.template applyGroups<Inverse>(data, groups * 2);
        combine<Inverse>(data, groups);
    }

private:
    // Kept out of applyGroups so that only one stage's twiddle scratch is on the stack at a time.
    template <bool Inverse> void combine(T* data, unsigned groups)
    {
        const T wtemp = std::sin(gfft_detail::kPi<T> / T(N));
        const T wpr = T(-2.0) * wtemp * wtemp;
        const T sine = std::sin(T(2.0) * gfft_detail::kPi<T> / T(N));
        const T wpi = Inverse ? sine : -sine;

        T twiddle[N]; // N/2 complex values
        T wr = 1, wi = 0;
        for (unsigned k = 0; k < N / 2; ++k) {
            twiddle[2 * k] = wr;
            twiddle[2 * k + 1] = wi;
            const T wrOld = wr;
            wr = wr + (wr * wpr - wi * wpi);
            wi = wi + (wi * wpr + wrOld * wpi);
        }

        for (unsigned g = 0; g < groups; ++g) {
            T* a = data + 2 * N * g;
            T* b = a + N;
            for (unsigned k = 0; k < N; k += 2) {
                const T tr = b[k] * twiddle[k] - b[k + 1] * twiddle[k + 1];
                const T ti = b[k] * twiddle[k + 1] + b[k + 1] * twiddle[k];
                b[k] = a[k] - tr;
                b[k + 1] = a[k + 1] - ti;
                a[k] = a[k] + tr;
                a[k + 1] = a[k + 1] + ti;
            }
        }
    }

    DanielsonLanczos<N / 2, T> next;
};

template <typename T> class DanielsonLanczos<2, T>
{
public:
    void apply(T* data) { applyGroups<false>(data, 1); }
    void applyIFFT(T* data) { applyGroups<true>(data, 1); }

    template <bool> void applyGroups(T* data, unsigned groups)
    {
        for (unsigned g = 0; g < groups; ++g) {
            T* p = data + 4 * g;
            const T tr = p[2], ti = p[3];
            p[2] = p[0] - tr;
            p[3] = p[1] - ti;
            p[0] += tr;
            p[1] += ti;
        }
    }
};

template <typename T> class DanielsonLanczos<1, T>
{
public:
    void apply(T*) {}
    void applyIFFT(T*) {}
    template <bool> void applyGroups(T*, unsigned) {}
};

// Real transform of 2^(P+1) samples through a complex transform of 2^P points.
template <unsigned P, typename T> class GFFT
{
public:
    static constexpr unsigned kComplexPoints = 1u << P;
    static constexpr unsigned kRealPoints = 2 * kComplexPoints;

    // data: kRealPoints samples, used as work space (its contents are lost).
    // out: the packed spectrum, every element written. data and out must be distinct.
    void fftReal(T* data, T* out);

    // Inverse of fftReal: spectrum is read only; out receives kComplexPoints times the frame.
    void ifftReal(const T* spectrum, T* out);

private:
    DanielsonLanczos<kComplexPoints, T> stages;
};

template <unsigned P, typename T> void GFFT<P, T>::fftReal(T* data, T* out)
{
    static_assert(P == 12, "the twiddle start values below are those of 8192 real points");
    constexpr unsigned n = kComplexPoints;
    gfft_detail::bitReverse<n>(data);
    stages.apply(data);

    out[0] = data[0] + data[1];
    out[1] = data[0] - data[1];

    // Split the transform of the interleaved pairs into the spectrum of the real frame;
    // w runs over e^(-2 pi i k / 8192) by the same recurrence as the stages.
    const T wpr = -2.9413711778083974e-7;
    const T wpi = -0.0007669903187427045;
    T wr = 0.9999997058628822;
    T wi = -0.0007669903187427045;
    for (unsigned k = 1; k < n; ++k) {
        const T zkr = data[2 * k], zki = data[2 * k + 1];
        const T zmr = data[2 * (n - k)], zmi = data[2 * (n - k) + 1];
        const T u = (zki + zmi) / 2;
        const T v = (zmr - zkr) / 2;
        out[2 * k] = (zkr + zmr) / 2 + (wr * u - wi * v);
        out[2 * k + 1] = (zki - zmi) / 2 + (wi * u + wr * v);
        const T wrOld = wr;
        wr = wr + (wr * wpr - wi * wpi);
        wi = wi + (wi * wpr + wrOld * wpi);
    }
}

template <unsigned P, typename T> void GFFT<P, T>::ifftReal(const T* spectrum, T* out)
{
    static_assert(P == 12, "the twiddle start values below are those of 8192 real points");
    constexpr unsigned n = kComplexPoints;
    out[0] = (spectrum[0] + spectrum[1]) / 2;
    out[1] = (spectrum[0] - spectrum[1]) / 2;

    // w runs over e^(+2 pi i k / 8192).
    const T c = 2.9413711778083974e-7;
    const T s = 0.0007669903187427045;
    T wr = 0.9999997058628822;
    T wi = 0.0007669903187427045;
    for (unsigned k = 1; k < n; ++k) {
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
    }

    gfft_detail::bitReverse<n>(out);
    stages.applyIFFT(out);
}
