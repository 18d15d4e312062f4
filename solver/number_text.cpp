#include "solver/number_text.h"

#include <cmath>

#include "solver/extended.h"

double StoreReal(long double value) {
    const Extended extended(value);
    const double stored = static_cast<double>(extended);
    // Traps stay masked, so an overflowing store gives infinity: that is the fault to raise.
    if (std::isinf(stored) && ext::isfinite(extended)) throw EOverflow();
    return stored;
}
