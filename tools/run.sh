#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh cmake make g++ qt6-base-dev libgl-dev libmpfr-dev libfontconfig-dev fonts-dejavu-core \
    qt6-translations-l10n
cmake -S . -B build -DBUILD_TESTING=OFF
cmake --build build -j"$(nproc)" --target bisection
exec build/app/bisection
