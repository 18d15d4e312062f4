#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test, then runs the tests
# again in an AddressSanitizer + UndefinedBehaviorSanitizer build, with a leak run of the program
# under valgrind and short fuzz runs, and last checks the Debian package.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh cmake make g++ qt6-base-dev libgl-dev libmpfr-dev googletest libgtest-dev \
    libfontconfig-dev libbenchmark-dev xvfb xauth xdotool xclip x11-utils x11-xserver-utils openbox \
    imagemagick fonts-dejavu-core appstream desktop-file-utils dpkg-dev file libx11-dev \
    clang libclang-rt-14-dev valgrind clang-format dbus at-spi2-core python3-pyatspi \
    qt6-translations-l10n strace

# Every C++ file keeps the repository's format.
source tools/source_files.sh
source_files '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen

# build/ is configured here only; the other scripts that need the Linux build's tests build in it
# (tools/build_folder.sh), tools/run.sh builds in build-run/.
cmake -S . -B build -DBISECTION_WERROR=ON -DBUILD_TESTING=ON -DBISECTION_BENCHMARKS=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure --no-tests=error -j"$jobs"
bash tests/leaks/run.sh build/app/bisection

cmake -S . -B build-asan -DBISECTION_WERROR=ON -DBISECTION_SANITIZE=ON -DBUILD_TESTING=ON
cmake --build build-asan -j"$jobs"
# Left out there: at a low descriptor limit the sanitizers' own memory probes, which each take a
# pipe, fail and report errors the program does not have.
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan --output-on-failure --no-tests=error \
    -j"$jobs" -E '^e2e\.descriptor-limits$'
bash tests/fuzz/run.sh

bash tools/package-check.sh build
