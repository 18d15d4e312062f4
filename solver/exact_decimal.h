#pragma once
// The exact decimal digits of an extended value, for the rounding decisions of number writing.
//
// Every finite binary value has a finite decimal expansion: m·2^-e = m·5^e / 10^e. Deciding a
// decimal rounding on these digits is exact, where a further floating-point step would not be.

#include <string>

#include "solver/extended.h"

struct DecimalExpansion {
    std::string IntegerDigits;   // no leading zeros; "0" below 1
    std::string FractionDigits;  // every digit up to the last nonzero one; "" for an integer
};

// The exact expansion of a finite value's magnitude (its sign is ignored).
// clang-format off
//   ExpandExactly(0)         -> {"0", ""}
//   ExpandExactly(1024)      -> {"1024", ""}
//   ExpandExactly(2.5)       -> {"2", "5"}
//   ExpandExactly(0.1L)      -> {"0", "1000000000000000000013552527156068805425093160010874271392822265625"}
//   ExpandExactly(0x1p-64L)  -> {"0", "0000000000000000000542101086242752217003726400434970855712890625"}
//   ExpandExactly(LDBL_MAX)  -> {"1189731495357231765...", ""}  (4933 digits)
// clang-format on
DecimalExpansion ExpandExactly(const Extended& value);
