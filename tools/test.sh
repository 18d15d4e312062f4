#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test, then runs the tests
# again in an AddressSanitizer + UndefinedBehaviorSanitizer build, with a leak run of the program
# under valgrind and short fuzz runs, and last checks the Debian package.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh cmake make g++ qt6-base-dev libgl-dev libmpfr-dev googletest libgtest-dev \
    libfontconfig-dev libbenchmark-dev xvfb xauth xdotool xclip x11-utils x11-xserver-utils openbox \
    imagemagick fonts-dejavu-core appstream desktop-file-utils dpkg-dev file libx11-dev \
    clang libclang-rt-14-dev valgrind clang-format dbus at-spi2-core python3-pyatspi

# Every C++ file keeps the repository's format.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen

# Testing is forced on: tools/run.sh configures the same folder without it.
cmake -S . -B build -DBISECTION_WERROR=ON -DBUILD_TESTING=ON -DBISECTION_BENCHMARKS=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure --no-tests=error -j"$jobs"
bash tests/leaks/run.sh build/app/bisection

cmake -S . -B build-asan -DBISECTION_WERROR=ON -DBISECTION_SANITIZE=ON -DBUILD_TESTING=ON
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan --output-on-failure --no-tests=error \
    -j"$jobs"
bash tests/fuzz/run.sh

bash tools/package-check.sh build
