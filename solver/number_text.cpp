#include "solver/number_text.h"

#include <cmath>

namespace {

TFormatSettings defaultSettings{U'.', U','};

}  // namespace

const TFormatSettings& DefaultFormatSettings() {
    return defaultSettings;
}

void SetDefaultFormatSettings(const TFormatSettings& settings) {
    defaultSettings = settings;
}

double StoreReal(long double value) {
    const double stored = static_cast<double>(value);
    // Traps stay masked, so an overflowing store gives infinity: that is the fault to raise.
    if (std::isinf(stored) && std::isfinite(value)) throw EOverflow();
    return stored;
}
