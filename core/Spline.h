#pragma once

// The pattern curve: a constrained cubic spline (Kruger's, with zero slope at both ends and
// flat outside the first and last point) through control points in increasing order of x.
// Sample i of the result stands for position x = i.
// [any thread] No state, never allocates.

// A control point: the processor uses x in FFT bins and y as the Type; the editor x as a
// quarter of the pixel position and y as 1 - Type.
struct SPoint
{
    double x;
    double y;
};

// Fills dst[0 .. n-1] over the domain u(x) = log10(x + 1). count >= 2; n <= 0 writes nothing.
void Spline(double* dst, SPoint* points, int count, int n);

// Fills dst[0 .. n-1] over the domain u(x) = x + 1. n must be at most 1290, so that n^3 (the
// cubic's term, taken in 32-bit integers) does not overflow. count >= 2; n <= 0 writes nothing.
void SplineLin(double* dst, SPoint* points, int count, int n);
