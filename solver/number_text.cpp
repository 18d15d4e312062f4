#include "solver/number_text.h"

#include <cmath>

double StoreReal(long double value) {
    const double stored = static_cast<double>(value);
    // Traps stay masked, so an overflowing store gives infinity: that is the fault to raise.
    if (std::isinf(stored) && std::isfinite(value)) throw EOverflow();
    return stored;
}
