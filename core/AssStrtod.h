#pragma once

// Reads the decimal number at the start of text, the way every number in the microphone data
// file is read: the decimal point is always '.', whatever the locale.
//
// Form: white space, an optional sign, digits with at most one '.', then optionally 'e' or 'E',
// an optional sign and digits. Only the first 18 digits count (the rest are dropped without
// rounding). No "inf", "nan" or hexadecimal forms. Text that does not start with a number reads
// as 0 (negative zero after a '-').
//
// When end is not null it receives the position after the last character taken, or text itself
// when no digits were found. A decimal exponent whose magnitude exceeds 511 is held at 511 and
// sets errno to ERANGE (giving infinity or zero); errno is not touched otherwise. A zero
// mantissa always gives zero.
// [any thread] Never allocates. text must not be null.
double ass_strtod(const char* text, char** end);
