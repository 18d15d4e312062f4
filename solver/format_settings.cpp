/*
 * Keeps one file-local settings object that conversions fall back on.
 */
#include "solver/format_settings.h"

namespace {

TFormatSettings defaultSettings{U'.', U','};

}  // namespace

const TFormatSettings& DefaultFormatSettings() {
    // Returned by reference, so held results see later changes.
    return defaultSettings;
}

void SetDefaultFormatSettings(const TFormatSettings& settings) {
    defaultSettings = settings;
}
