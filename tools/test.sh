#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test, then runs the tests
# again in an AddressSanitizer + UndefinedBehaviorSanitizer build, with a leak run of the program
# under valgrind and short fuzz runs, and last checks the Debian package.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/facts.sh
bash tools/deps.sh "${packages_build[@]}" "${packages_tests[@]}" "${packages_benchmarks[@]}" \
    "${packages_session[@]}" "${packages_screen[@]}" "${packages_accessibility[@]}" \
    "${packages_sanitizers[@]}" "${packages_tracing[@]}" "${packages_debian[@]}"

# Every C++ file keeps the repository's format.
source tools/source_files.sh
source_files '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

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
