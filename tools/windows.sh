#!/usr/bin/env bash
# Cross-builds the Windows program with mingw-w64 and a static Qt (tools/windows-qt.sh), runs the
# whole test suite under Wine, and packs bisection.exe with its readme and licences into a zip,
# whose path it prints last.
# Usage: tools/windows.sh [i686|x86_64]   (i686, the 32-bit program, by default)
set -euo pipefail
cd "$(dirname "$0")/.."
arch="${1:-i686}"
case "$arch" in
    i686) triple=i686-w64-mingw32 package_arch=i686 wine_arch=win32 zip_arch=win32 ;;
    x86_64) triple=x86_64-w64-mingw32 package_arch=x86-64 wine_arch=win64 zip_arch=win64 ;;
    *) echo "usage: $0 [i686|x86_64]" >&2; exit 2 ;;
esac
jobs="${JOBS:-$(nproc)}"
version="$(sed -n 's/^project(bisection VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"

# Wine's 32-bit half comes from the i386 architecture.
if [ "$(id -u)" -eq 0 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    flock /var/lock/bisection-deps.lock dpkg --add-architecture i386
fi
bash tools/deps.sh cmake ninja-build dpkg-dev qt6-base-dev qt6-base-dev-tools googletest \
    "g++-mingw-w64-$package_arch-posix" wine wine32:i386 wine64 \
    xvfb xauth xdotool x11-utils openbox imagemagick fonts-dejavu-core zip \
    g++ libgl-dev libmpfr-dev libgtest-dev

toolchain="$PWD/cmake/toolchains/mingw-$arch.cmake"
qt="$(bash tools/windows-qt.sh "$arch" | tail -n1)"

# GoogleTest from Debian's source, built for the target once and cached beside Qt.
cache="${XDG_CACHE_HOME:-${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}/.cache}/bisection"
gtest_key="$(cat "$toolchain" cmake/toolchains/mingw-common.cmake | sha256sum | cut -c1-12)"
gtest="$cache/googletest-$(dpkg-query -W -f='${Version}' googletest)-$arch-$gtest_key"
if [ ! -f "$gtest/.complete" ]; then
    rm -rf "$gtest" "$gtest.build"
    cmake -S /usr/src/googletest -B "$gtest.build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest" -DBUILD_GMOCK=OFF >/dev/null
    cmake --build "$gtest.build" -j"$jobs" >/dev/null
    cmake --install "$gtest.build" >/dev/null
    rm -rf "$gtest.build"
    touch "$gtest/.complete"
fi

build="build-windows-$arch"
mkdir -p "$build"
# A Wine prefix of the target's width, kept in the build folder, with no prompts to install
# Wine's .NET and HTML engines. The test programs use Qt's offscreen platform, whose fonts come
# from a folder of their own, and log to stderr.
export WINEPREFIX="$PWD/$build/wine" WINEARCH="$wine_arch" WINEDEBUG=-all \
    WINEDLLOVERRIDES="mscoree,mshtml=" QT_QPA_FONTDIR=/usr/share/fonts/truetype/dejavu \
    QT_FORCE_STDERR_LOGGING=1
# Even offscreen, Wine's programs need an X display.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$build/xvfb.display" 2>/dev/null &
xvfb_pid=$!
trap 'wineserver -k 2>/dev/null || true; kill "$xvfb_pid" 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s "$build/xvfb.display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$build/xvfb.display")"
# One Wine session for the build (which decodes the icon with a Windows program) and the
# tests, its services started with their output away from CTest's.
mkdir -p "$WINEPREFIX"
wineserver -k 2>/dev/null || true
wineserver -p
wineboot --init >/dev/null 2>&1 </dev/null
cmake -S . -B "$build" -G Ninja -DBISECTION_WERROR=ON \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" \
    -DGTest_DIR="$gtest/lib/cmake/GTest" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/tools/wine-run.sh" \
    -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST
cmake --build "$build" -j"$jobs"

# A Wine session of their own for the tests: after the build's Windows programs, each Qt test
# program took some 20 s to start in the session they had left behind.
wineserver -k 2>/dev/null || true
wineserver -p
wineboot --init >/dev/null 2>&1 </dev/null
# Serially: window tests time out when several Wine programs share the machine.
ctest --test-dir "$build" --output-on-failure

# The same bits as the Linux build (in build/, as tools/test.sh makes it): every text read and
# written, bisection and caption, plot sample and pixel of tests/fingerprint. Left out are the
# picture's digest, whose labels another font engine draws, and the extended values of f, which
# another cosine computes (the stored values are compared).
cmake -S . -B build -DBISECTION_WERROR=ON -DBUILD_TESTING=ON >/dev/null
cmake --build build -j"$jobs" --target core_fingerprint >/dev/null
QT_QPA_PLATFORM=offscreen build/tests/fingerprint/core_fingerprint >"$build/fingerprint.linux"
QT_QPA_PLATFORM=offscreen tools/wine-run.sh "$build/core_fingerprint.exe" |
    tr -d '\r' >"$build/fingerprint.windows"
compared='/^== model function, extended$/,$d; /^picture /d'
if ! diff <(sed "$compared" "$build/fingerprint.linux") <(sed "$compared" "$build/fingerprint.windows") >&2
then
    echo "windows: the Windows build computes other bits than the Linux build" >&2
    exit 1
fi
echo "$(sed "$compared" "$build/fingerprint.linux" | wc -l) fingerprint lines as on Linux" >&2

# The zip: the stripped executable, its readme, the project's licence and those of what it
# carries (Qt under the LGPL, which builds on the GPL; the GCC and MinGW-w64 runtimes).
stage="$build/zip/bisection-$version-$zip_arch"
rm -rf "$build/zip"
mkdir -p "$stage/licenses"
"$triple-strip" -o "$stage/bisection.exe" "$build/bisection.exe"
sed "s/@VERSION@/$version/; s/@ARCH@/$zip_arch/; s/@QT_VERSION@/$(basename "$qt" | cut -d- -f2-3)/" \
    resources/windows/README.txt.in >"$stage/README.txt"
cp LICENSE "$stage/LICENSE.txt"
cp /usr/share/common-licenses/LGPL-3 "$stage/licenses/Qt-LGPL-3.0.txt"
cp /usr/share/common-licenses/GPL-3 "$stage/licenses/GPL-3.0.txt"
cp /usr/share/doc/qt6-base-dev/copyright "$stage/licenses/Qt-copyright.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$stage/licenses/MinGW-w64-runtime.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licenses/GCC-runtime.txt"
# Windows readers expect CRLF line ends in text files.
for text in "$stage"/*.txt "$stage"/licenses/*.txt; do sed -i 's/\r*$/\r/' "$text"; done
zip_path="$PWD/$build/bisection-$version-$zip_arch.zip"
rm -f "$zip_path"
(cd "$build/zip" && zip -qr -X "$zip_path" "bisection-$version-$zip_arch")
echo "$zip_path"
