#!/usr/bin/env bash
# The program for the browser: builds Qt, GMP and MPFR for WebAssembly once (tools/wasm-deps.sh),
# then the program, runs its tests under node and headless Chromium, and prints last the folder
# (and its zip) to put on any static web server.
# Usage: tools/wasm.sh [--serve]   --serve then serves that folder on 127.0.0.1 and prints where.
set -euo pipefail
cd "$(dirname "$0")/.."
serve=0
[ "${1:-}" = --serve ] && serve=1
source tools/facts.sh
bash tools/deps.sh "${packages_build[@]}" "${packages_tests[@]}" "${packages_ninja[@]}" \
    "${packages_archives[@]}" "${packages_emscripten[@]}" "${packages_chromium[@]}" >&2
{ read -r qt; read -r numeric; } < <(bash tools/wasm-deps.sh)
emscripten_environment
build="$PWD/build-wasm"
# The window's places, which the program's configuration writes, for the page scripts.
export BISECTION_FORM_PLACES="$build/program/form_places/form_places"

# The icon is decoded at build time, by a decoder built for this machine.
cmake -S . -B "$build/host" -G Ninja -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build/host" -j"$jobs" --target decode_icon >&2

source tools/build_folder.sh
forget_other_dependencies "$build/program" "$qt" "$numeric"
# emscripten calls its CPU x86 unless told; it is not, and the extended type is in software.
# The tests run under node, which runs 3.1.6's output only without its own fetch.
cmake -S . -B "$build/program" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DBISECTION_WERROR=ON \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
    -DEMSCRIPTEN_SYSTEM_PROCESSOR=wasm32 -DBUILD_TESTING=ON -DGTest_DIR="$numeric/lib/cmake/GTest" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" \
    -DBISECTION_DECODE_ICON="$build/host/resources/decode_icon" \
    -DMPFR_INCLUDE_DIR="$numeric/include" \
    -DMPFR_LIBRARY="$numeric/lib/libmpfr.a;$numeric/lib/libgmp.a" >/dev/null
cmake --build "$build/program" -j"$jobs" >&2
# The million random bisections would take many minutes on the software type under node;
# tools/arm64.sh runs them on that type natively.
ctest --test-dir "$build/program" -j"$jobs" --output-on-failure --no-tests=error \
    -E '^Bisect\.RandomInputsEndWithinTheBoundNearTheirTarget$' >&2

# The same bits as the Linux build, in headless Chromium; the page's copied halvings are held
# against the plain loop's there, its captions against the window that build draws.
linux="$(linux_tests_folder)"
cmake --build "$linux" -j"$jobs" --target core_fingerprint plain_steps form_picture >/dev/null
bash tests/wasm/same_bits.sh "$linux/tests/fingerprint/core_fingerprint" \
    "$build/program/tests/fingerprint" "$build/fingerprint" >&2

site="$build/site"
rm -rf "$site" "$build/bisection-wasm.zip"
mkdir -p "$site"
# Our own page in place of the one Qt generates.
cp "$build/program/app/"{bisection.js,bisection.wasm} resources/web/index.html \
    resources/icons/mainicon-32.png "$site/"
# Qt's catalogues of its own texts, of which the page fetches the one for the browser's language.
mkdir "$site/translations"
cp "$(qtpaths6 --query QT_INSTALL_TRANSLATIONS)"/qtbase_*.qm "$site/translations/"
# Precompressed copies, for servers that send them as they are (tools/serve_site.py does).
gzip -9kn "$site/"{bisection.js,bisection.wasm} "$site"/translations/*.qm
(cd "$site" && zip -qr "$build/bisection-wasm.zip" .)
echo "bisection.wasm: $(stat -c %s "$site/bisection.wasm") bytes," \
    "$(gzip -9c "$site/bisection.wasm" | wc -c) gzipped" >&2

# The page used from the keyboard in headless Chromium; its pixels are read with Pillow.
/usr/bin/python3 tests/wasm/page_test.py "$site" "$build/shots" "$linux/tests/e2e/plain_steps" >&2
# By touch and a soft keyboard alone, as phones, tablets and touch screens.
/usr/bin/python3 tests/wasm/touch_page.py "$site" "$build/shots" >&2
# As a screen reader gets it, through the browser's accessibility tree.
/usr/bin/python3 tests/wasm/accessibility_page.py "$site" >&2
# Its captions and result as the Linux build draws them.
/usr/bin/python3 tests/wasm/text_page.py "$site" "$build/shots" "$linux/tests/e2e/form_picture" >&2
# "график" on the page draws the Linux build's plot.
/usr/bin/python3 tests/wasm/plot_page.py "$site" "$build/fingerprint" >&2

echo "$site"
echo "$build/bisection-wasm.zip"
if [ "$serve" = 1 ]; then
    port="${BISECTION_PORT:-8080}"
    exec /usr/bin/python3 tools/serve_site.py "$site" "$port"
fi
