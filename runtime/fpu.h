#pragma once
// The floating-point set-up the numeric core relies on.
//
// All "extended" arithmetic is done in `long double`, which must therefore be the x87 80-bit
// format: a 64-bit significand and a 15-bit exponent (largest finite value about 1.19e4932).

#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "long double must be the x87 80-bit extended format: this program needs x86");

// Loads the x87 control word 0x037F (64-bit significand precision, round to nearest with ties
// to even, every exception masked) and the SSE MXCSR default 0x1F80 (round to nearest, every
// exception masked, no flush to zero), and clears the sticky exception flags of both.
// The application calls it first thing at start-up.
//
// Traps stay masked on purpose: a trapped fault arrives as a signal, at the next x87
// instruction rather than at the faulty one, and no C++ error can be raised from there. Each
// fault is instead detected where it can arise (reading a text beyond the extended range,
// storing beyond the binary64 range, writing a NaN) and raised there as its error.
void SetFloatingPointEnvironment();
