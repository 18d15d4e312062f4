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
source tools/facts.sh
version="$(sed -n 's/^project(bisection VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"

# Wine's 32-bit half comes from the i386 architecture.
if [ "$(id -u)" -eq 0 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    with_deps_lock dpkg --add-architecture i386
fi
bash tools/deps.sh "${packages_build[@]}" "${packages_tests[@]}" "${packages_ninja[@]}" \
    "${packages_debian[@]}" "${packages_archives[@]}" "${packages_windows[@]}" \
    "g++-mingw-w64-$package_arch-posix" "${packages_wine[@]}" "${packages_session[@]}" \
    "${packages_screen[@]}"

toolchain="$PWD/cmake/toolchains/mingw-$arch.cmake"
qt="$(bash tools/windows-qt.sh "$arch" | tail -n1)"

# GoogleTest from Debian's source, built for the target once and cached beside Qt.
gtest_key="$(cat "$toolchain" cmake/toolchains/mingw-common.cmake | sha256sum | cut -c1-12)"
gtest="$cache/googletest-$(dpkg-query -W -f='${Version}' googletest)-$arch-$gtest_key"
source tools/cache_entry.sh
if cache_entry "$gtest"; then
    trap cache_entry_cleanup EXIT
    cmake -S /usr/src/googletest -B "$cache_work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$gtest" -DBUILD_GMOCK=OFF >/dev/null
    cmake --build "$cache_work/build" -j"$jobs" >/dev/null
    DESTDIR="$cache_work/stage" cmake --install "$cache_work/build" >/dev/null
    cache_entry_done "$gtest" "$cache_work/stage$gtest"
    cache_entry_cleanup
    trap - EXIT
fi

build="build-windows-$arch"
mkdir -p "$build"
# A Wine prefix of the target's width, kept in the build folder, with no prompts to install
# Wine's .NET and HTML engines. The test programs use Qt's offscreen platform, whose fonts come
# from a folder of their own: Wine's Tahoma, the face the real program gets, alone, as Wine's
# bitmap faces do not scale. They log to stderr.
mkdir -p "$build/fonts"
ln -sf /usr/share/wine/fonts/tahoma*.ttf "$build/fonts/"
export WINEPREFIX="$PWD/$build/wine" WINEARCH="$wine_arch" WINEDEBUG=-all \
    WINEDLLOVERRIDES="mscoree,mshtml=" QT_QPA_FONTDIR="$PWD/$build/fonts" \
    QT_FORCE_STDERR_LOGGING=1
source tools/build_folder.sh
forget_other_dependencies "$build" "$qt" "$gtest"
configuration=(-G Ninja -DBISECTION_WERROR=ON
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake"
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain"
    -DGTest_DIR="$gtest/lib/cmake/GTest"
    -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/tools/wine-run.sh"
    -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST)
cmake -S . -B "$build" "${configuration[@]}"
# Even offscreen, Wine's programs need an X display. The prefix is set up before the build, which
# runs the form compiler under Wine several at a time: programs that set up a prefix side by
# side break each other's server. Its services' output is kept away from CTest's.
scratch="$build/session"
rm -rf "$scratch"
mkdir -p "$scratch" "$WINEPREFIX"
fail() { echo "windows: $*" >&2; exit 1; }
source tools/x11/x_session.sh
xvfb_pid=
trap 'wineserver -k 2>/dev/null || true; kill "$xvfb_pid" 2>/dev/null || true' EXIT
start_x_server
wineserver -k 2>/dev/null || true
wineserver -p || fail "the Wine server did not start"
wineboot --init >"$scratch/wineboot.log" 2>&1 </dev/null ||
    fail "Wine could not set up $WINEPREFIX: $(cat "$scratch/wineboot.log")"
cmake --build "$build" -j"$jobs"
# A Wine session of their own for the tests: in the one the build's programs leave behind, each
# Qt test program was slow to start.
wineserver -k 2>/dev/null || true
wineserver -p || fail "the Wine server did not start"
wineboot --init >"$scratch/wineboot.log" 2>&1 </dev/null ||
    fail "Wine could not start its services: $(cat "$scratch/wineboot.log")"

# Wine's own TrueType fonts (Tahoma among them), where Windows keeps its fonts: this Wine does not
# load them from its data folder by itself.
ln -sf /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
# Serially: window tests time out when several Wine programs share the machine.
ctest --test-dir "$build" --output-on-failure --no-tests=error

# The same bits as the Linux build: every text read and
# written, bisection and caption, plot sample and pixel of tests/fingerprint. Left out are the
# picture's digest, whose labels another font engine draws, and the extended values of f, which
# another cosine computes (the stored values are compared).
linux_fingerprint "$build/fingerprint.linux"
QT_QPA_PLATFORM=offscreen tools/wine-run.sh "$build/core_fingerprint.exe" |
    tr -d '\r' >"$build/fingerprint.windows"
compared='/^== model function, extended$/,$d; /^picture /d'
if ! diff <(sed "$compared" "$build/fingerprint.linux") <(sed "$compared" "$build/fingerprint.windows") >&2
then
    echo "windows: the Windows build computes other bits than the Linux build" >&2
    exit 1
fi
echo "$(sed "$compared" "$build/fingerprint.linux" | wc -l) fingerprint lines as on Linux" >&2

# Two builds of one commit in different folders give the same exe, as the zip holds it (their
# debug information, which the zip's leaves out, differs): the source archive, unpacked in
# another folder, built there into a build folder of another name.
# strip stamps the PE header with the time it runs unless given a date: the time 0, where the
# linker leaves it (--no-insert-timestamp), so that the exe depends on the commit alone.
strip_exe() { SOURCE_DATE_EPOCH=0 "$triple-strip" "$@"; }
again="$build/again"
rm -rf "$again"
mkdir -p "$again/source"
bash tools/source-archive.sh "$again/source.zip"
unzip -q "$again/source.zip" -d "$again/source"
cmake -S "$again/source" -B "$again/elsewhere" "${configuration[@]}" >/dev/null
cmake --build "$again/elsewhere" -j"$jobs" --target bisection >/dev/null
strip_exe -o "$again/here.exe" "$build/bisection.exe"
strip_exe -o "$again/elsewhere.exe" "$again/elsewhere/bisection.exe"
cmp "$again/here.exe" "$again/elsewhere.exe" >&2 ||
    fail "the exe built in $again/elsewhere differs from the one in $build"
rm -rf "$again"
echo "the same exe built in another folder" >&2

# The zip: the stripped executable, its readme, the source it was built from, the project's
# licence and those of what it carries (Qt under the LGPL, which builds on the GPL; Qt's
# translations; the GCC and MinGW-w64 runtimes).
stage="$build/zip/bisection-$version-$zip_arch"
rm -rf "$build/zip"
mkdir -p "$stage/licenses"
strip_exe -o "$stage/bisection.exe" "$build/bisection.exe"
sed "s/@VERSION@/$version/g; s/@ARCH@/$zip_arch/g; s/@QT_VERSION@/$(basename "$qt" | cut -d- -f2-3)/g" \
    resources/windows/README.txt.in >"$stage/README.txt"
# The source as built. Stored uncompressed: the outer zip then deflates the whole tree as one
# stream, some 50 KB smaller than file by file.
bash tools/source-archive.sh "$stage/bisection-$version-source.zip"
cp LICENSE "$stage/LICENSE.txt"
cp /usr/share/common-licenses/LGPL-3 "$stage/licenses/Qt-LGPL-3.0.txt"
cp /usr/share/common-licenses/GPL-3 "$stage/licenses/GPL-3.0.txt"
cp /usr/share/doc/qt6-base-dev/copyright "$stage/licenses/Qt-copyright.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$stage/licenses/MinGW-w64-runtime.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licenses/GCC-runtime.txt"
cp /usr/share/doc/qt6-translations-l10n/copyright "$stage/licenses/Qt-translations-copyright.txt"
# Windows readers expect CRLF line ends in text files.
for text in "$stage"/*.txt "$stage"/licenses/*.txt; do sed -i 's/\r*$/\r/' "$text"; done
# And a byte-order mark in UTF-8, without which Notepad before Windows 10's 1903 release reads the
# readme's Russian in the ANSI code page.
sed -i '1s/^/\xEF\xBB\xBF/' "$stage/README.txt"
zip_path="$PWD/$build/bisection-$version-$zip_arch.zip"
rm -f "$zip_path"
(cd "$build/zip" && zip -qr -X -9 "$zip_path" "bisection-$version-$zip_arch")
# Deflated again by a more thorough search, still plain deflate that Windows' own zip folders
# open: some 150 KB off.
advzip -q -z -4 "$zip_path"
echo "$zip_path"
