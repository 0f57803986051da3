/*
 * Computes Fourier transforms over doubles that hold complex values as real, imaginary pairs. The
 * complex entry points put the input in bit-reversed order, which the recursive butterfly pass
 * needs to leave its result in natural order. The real versions treat 8192 samples as 4096 complex
 * ones and separate or rejoin the even and odd samples around that transform. No inverse divides
 * by the length, so a real round trip returns the input times 4096.
 */
#pragma once

// The transform written the plain depth-first way: every group of every stage runs its own
// twiddle recurrence. Slow, and the reference the fast GFFT must match bit for bit.

#include <cmath>
#include <utility>

namespace literal_fft {

constexpr double kPi = 3.141592653589793238462643383279502884;

// n counts complex values and must be a power of two. j is the bit-mirrored partner of i, and
// testing j > i swaps a pair once, not twice. With n = 4, i runs 1, 3, 5, 7 and j runs 1, 5, 3, 7,
// so only values 1 and 2 trade places.
inline void bitReverse(double* data, unsigned n)
{
    unsigned j = 1;
    for (unsigned i = 1; i < 2 * n; i += 2) {
        if (j > i) {
            std::swap(data[j - 1], data[i - 1]);
            std::swap(data[j], data[i]);
        }
        unsigned m = n;
        while (m >= 2 && j > m) {
            j -= m;
            m >>= 1;
        }
        j += m;
    }
}

inline void transform(double* data, unsigned n, bool inverse)
{
    if (n < 2)
        return;
    transform(data, n / 2, inverse);
    transform(data + n, n / 2, inverse);
    if (n == 2) {
        const double tr = data[2], ti = data[3];
        data[2] = data[0] - tr;
        data[3] = data[1] - ti;
        data[0] = data[0] + tr;
        data[1] = data[1] + ti;
        return;
    }
    // wpr equals cos(2 pi / n) - 1, so each pass turns w by one step. Forward with n = 4, both
    // increments are -1 up to rounding, which takes w from 1 to -i.
    const double wtemp = std::sin(kPi / n);
    const double wpr = -2.0 * wtemp * wtemp;
    const double sine = std::sin(2.0 * kPi / n);
    const double wpi = inverse ? sine : -sine;
    double wr = 1, wi = 0;
    for (unsigned k = 0; k < n / 2; ++k) {
        double* a = data + 2 * k;
        double* b = data + 2 * k + n;
        const double tr = b[0] * wr - b[1] * wi;
        const double ti = b[0] * wi + b[1] * wr;
        b[0] = a[0] - tr;
        b[1] = a[1] - ti;
        a[0] = a[0] + tr;
        a[1] = a[1] + ti;
        const double wrOld = wr;
        wr = wr + (wr * wpr - wi * wpi);
        wi = wi + (wi * wpr + wrOld * wpi);
    }
}

inline void complexForward(double* data, unsigned n)
{
    bitReverse(data, n);
    transform(data, n, false);
}

inline void complexInverse(double* data, unsigned n)
{
    bitReverse(data, n);
    transform(data, n, true);
}

// The 8192-point real transforms on top of the literal complex one.
inline void fftReal(double* data, double* out)
{
    constexpr unsigned half = 4096;
    complexForward(data, half);
    // Bins 0 and 4096 are purely real, so they share the first pair.
    out[0] = data[0] + data[1];
    out[1] = data[0] - data[1];
    const double wpr = -2.9413711778083974e-7, wpi = -0.0007669903187427045;
    double wr = 0.9999997058628822, wi = -0.0007669903187427045;
    for (unsigned k = 1; k < half; ++k) {
        // Bins k and m are both read from data after out[2 * k] has been written, so out must not
        // overlap data.
        const unsigned m = half - k;
        const double u = (data[2 * k + 1] + data[2 * m + 1]) / 2;
        const double v = (data[2 * m] - data[2 * k]) / 2;
        out[2 * k] = (data[2 * k] + data[2 * m]) / 2 + (wr * u - wi * v);
        out[2 * k + 1] = (data[2 * k + 1] - data[2 * m + 1]) / 2 + (wi * u + wr * v);
        const double wrOld = wr;
        wr = wr + (wr * wpr - wi * wpi);
        wi = wi + (wi * wpr + wrOld * wpi);
    }
}

inline void ifftReal(const double* x, double* out)
{
    constexpr unsigned half = 4096;
    out[0] = (x[0] + x[1]) / 2;
    out[1] = (x[0] - x[1]) / 2;
    const double c = 2.9413711778083974e-7, s = 0.0007669903187427045;
    double wr = 0.9999997058628822, wi = 0.0007669903187427045;
    for (unsigned k = 1; k < half; ++k) {
        const unsigned m = half - k;
        const double y = (x[2 * k + 1] + x[2 * m + 1]) / 2;
        const double z = (x[2 * k] - x[2 * m]) / 2;
        // Dividing by the squared length of w undoes the forward rotation even when rounding has
        // moved w off the unit circle.
        const double mag = wr * wr + wi * wi;
        out[2 * k] = (x[2 * k] + x[2 * m]) / 2 - (wr * y + wi * z) / mag;
        out[2 * k + 1] = (x[2 * k + 1] - x[2 * m + 1]) / 2 + (wr * z - wi * y) / mag;
        const double wrOld = wr;
        wr = wr - (wr * c + wi * s);
        wi = wi - (wi * c - wrOld * s);
    }
    complexInverse(out, half);
}

} // namespace literal_fft
