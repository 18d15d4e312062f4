#!/usr/bin/env bash
# Cross-builds the whole program for 64-bit ARM (aarch64-linux-gnu), where the software extended
# type stands in for the x87, and runs its tests under qemu-aarch64-static, the window tests
# offscreen and the end-to-end ones on Xvfb. Then checks that the ARM build reads, writes,
# bisects and plots bit for bit as the x86 build does (tests/fingerprint), and builds the arm64
# Debian package. What the software type costs, bench/arm64_cost prints.
# The x86 side is the Linux build's fingerprint (tools/build_folder.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/facts.sh
source tools/build_folder.sh

# The arm64 packages install beside the native ones.
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    [ "$(id -u)" -eq 0 ] || { echo "run as root once: dpkg --add-architecture arm64" >&2; exit 1; }
    with_deps_lock dpkg --add-architecture arm64
fi
bash tools/deps.sh "${packages_build[@]}" "${packages_tests[@]}" "${packages_arm64_tools[@]}" \
    "${packages_arm64_libraries[@]}" "${packages_debian[@]}" "${packages_session[@]}" \
    "${packages_tracing[@]}"

export QT_QPA_PLATFORM=offscreen
arm=build-arm64
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

echo "== cross build"
cmake -S . -B "$arm" -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DBISECTION_WERROR=ON
cmake --build "$arm" -j"$jobs"

echo "== tests under qemu"
# Left out here: the exit and Qt conventions tests, whose child processes QProcess cannot start
# under qemu's user mode (it rejects the clone flags), the million random bisections, which would
# take hours in emulation, the monkey's 10,000 events, some 200 s in emulation on a quiet machine
# and past its 10 minutes on a busy one, and the descriptor limits, where the emulator's own
# descriptors run out first and it ends silently itself; all run in tools/test.sh, the random
# bisections and the monkey on the software type just below.
ctest --test-dir "$arm" --output-on-failure --no-tests=error -j"$jobs" -E \
    '^(window\.exit_test|window\.qt_conventions_test|Bisect\.RandomInputsEndWithinTheBoundNearTheirTarget|monkey\.monkey_test|e2e\.descriptor-limits)$'

echo "== core, plot and monkey tests on the software type, natively"
soft=build-soft-extended
cmake -S . -B "$soft" -DBISECTION_WERROR=ON -DBISECTION_SOFT_EXTENDED=ON >/dev/null
cmake --build "$soft" -j"$jobs" --target bisection_test number_text_test soft_extended_test \
    function_plot_test canvas_test monkey_test
for test in bisection/bisection_test number_text/number_text_test runtime/soft_extended_test \
    plot/function_plot_test plot/canvas_test monkey/monkey_test; do
    "$soft/tests/$test" >"$scratch/soft.log" 2>&1 || { cat "$scratch/soft.log" >&2; exit 1; }
    tail -n 1 "$scratch/soft.log"
done

echo "== the same bits as on x86"
linux_fingerprint "$scratch/x86.txt"
qemu-aarch64-static "$arm/tests/fingerprint/core_fingerprint" >"$scratch/arm64.txt"
# Up to the model function's extended values, every line must agree.
heading='^== model function, extended$'
if ! diff <(sed "/$heading/,\$d" "$scratch/x86.txt") <(sed "/$heading/,\$d" "$scratch/arm64.txt")
then
    echo "arm64: the ARM build computes other bits than the x86 build" >&2
    exit 1
fi
lines="$(sed "/$heading/,\$d" "$scratch/x86.txt" | wc -l)"
differing="$(diff <(sed -n "/$heading/,\$p" "$scratch/x86.txt") \
    <(sed -n "/$heading/,\$p" "$scratch/arm64.txt") | grep -c '^<' || true)"
echo "$lines lines equal (texts read and written, bisections, plot samples, picture digest);"
echo "f(x) in extended differs in the last bit at $differing of the 6001 samples (cosine), no Y does"

echo "== arm64 package"
(cd "$arm" && cpack -G DEB -B "$scratch/package") >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; exit 1; }
deb="$(ls "$scratch"/package/*.deb)"
[ "$(dpkg-deb -f "$deb" Architecture)" = arm64 ] || { echo "arm64: not an arm64 package" >&2; exit 1; }
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || { echo "arm64: no Qt in Depends" >&2; exit 1; }
cp "$deb" "$arm/"
echo "$arm/$(basename "$deb")"

