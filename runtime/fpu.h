#pragma once
// The floating-point set-up the numeric core relies on.
//
// Extended arithmetic (solver/extended.h) is the x87's on x86 and SoftExtended's elsewhere;
// binary64 arithmetic is the hardware's everywhere.

// On x86, loads the x87 control word 0x037F (64-bit significand precision, round to nearest with
// ties to even, every exception masked) and the SSE MXCSR default 0x1F80 (round to nearest, every
// exception masked, no flush to zero), and clears the sticky exception flags of both. Elsewhere
// it loads the default floating-point environment, which is the same for binary64 (round to
// nearest, no traps, subnormals kept); SoftExtended rounds like the x87 so set up on its own.
// The application calls it first thing at start-up.
//
// Traps stay masked on purpose: a trapped fault arrives as a signal, at the next x87
// instruction rather than at the faulty one, and no C++ error can be raised from there. Each
// fault is instead detected where it can arise (reading a text beyond the extended range,
// storing beyond the binary64 range, writing a NaN) and raised there as its error.
void SetFloatingPointEnvironment();
