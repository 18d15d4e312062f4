#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh cmake make g++ qt6-base-dev libgl-dev libmpfr-dev libfontconfig-dev fonts-dejavu-core \
    qt6-translations-l10n
# A folder of its own: build/ is tools/test.sh's, configured with tests.
cmake -S . -B build-run -DBUILD_TESTING=OFF
cmake --build build-run -j"$(nproc)" --target bisection
exec build-run/app/bisection
