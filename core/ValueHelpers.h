#pragma once

// Decibel conversions and the byte-order test.
// [any thread] Never allocate.

// 10^(dB / 20): the linear amplitude factor of a level in decibels.
double db2ratio(double dB);

// 20 log10(ratio). Unguarded: 0 gives -infinity, a negative ratio NaN.
double ratio2db(double ratio);

// True when the machine stores the most significant byte of a word first.
bool IsBigEndian();
