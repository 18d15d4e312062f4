#pragma once
// Extended: the x87 80-bit format (64-bit significand, 15-bit exponent, largest finite value
// about 1.19e4932) in which the numeric core evaluates every expression, rounded to nearest with
// ties to even. On x86 it is the hardware's `long double`; elsewhere SoftExtended gives the same
// bits in software. The functions of <cmath> that the core uses on it are called through `ext::`,
// which names the standard ones on x86.
//
// At the core's interfaces (solver/number_text.h, solver/bisection.h) extended values travel as
// `long double` on every platform: where that is binary128 it holds every extended value
// exactly, so converting to it and back changes nothing.

#include <limits>

#if (defined(__i386__) || defined(__x86_64__)) && !defined(BISECTION_SOFT_EXTENDED)

#include <cmath>

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "long double is the x87 80-bit extended format on x86");

using Extended = long double;

namespace ext {
using std::cos;
using std::fabs;
using std::frexp;
using std::isfinite;
using std::isinf;
using std::isnan;
using std::ldexp;
using std::llrint;
using std::signbit;
}  // namespace ext

#else

#include "solver/soft_extended.h"

static_assert(std::numeric_limits<long double>::digits >= 64 &&
                  std::numeric_limits<long double>::min_exponent <= -16381 &&
                  std::numeric_limits<long double>::max_exponent >= 16384,
              "long double holds every extended value");

using Extended = SoftExtended;

#endif
