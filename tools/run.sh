#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/facts.sh
bash tools/deps.sh "${packages_build[@]}"
# A folder of its own: build/ is tools/test.sh's, configured with tests.
cmake -S . -B build-run -DBUILD_TESTING=OFF
cmake --build build-run -j"$jobs" --target bisection
exec build-run/app/bisection
