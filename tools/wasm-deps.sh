#!/usr/bin/env bash
# Builds Qt (Core, Gui, Widgets; static, no threads), GMP, MPFR and GoogleTest for WebAssembly
# with Debian's emscripten, from Debian's own sources at the host's versions, and prints the two
# install prefixes: Qt's, then that of the other three. Each is built once into the cache, keyed
# by version and options, under a lock, in a temporary folder renamed into place only when
# complete.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/facts.sh
emscripten_environment
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

# The emsdk layout Qt's CMake reads: a stand-in pointing to Debian's emscripten.
source tools/cache_entry.sh
trap cache_entry_cleanup EXIT
if cache_entry "$emsdk"; then
    mkdir -p "$cache_work/emscripten"
    ln -s /usr/bin/emcc "$cache_work/emscripten/emcc"
    ln -s /usr/share/emscripten/cmake "$cache_work/emscripten/cmake"
    echo "EMSCRIPTEN_ROOT = 'emscripten'" >"$cache_work/.emscripten"
    cache_entry_done "$emsdk" "$cache_work"
fi

# Only what the program uses: no SQL, network, D-Bus, printing, concurrency, Vulkan, XML or test
# library, no image format plugins (the icon is decoded at build time), and none of the parts the
# program never reaches (tools/qt-unused-parts.sh); no tools (the host's Qt supplies them). MIME
# types stay, unlike in the Windows Qt: the wasm platform's drag and drop includes them whatever
# the configuration. The browser's style is Fusion, which stands
# on the common style, so neither the Windows style nor the style sheets that need it are built.
# Item views and animations stay: without them Qt 6.4's pixmap style does not compile.
source tools/qt-unused-parts.sh
unused=("${qt_unused_parts[@]}" style-windows style-stylesheet)
qt_options=(
    -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten -DBUILD_SHARED_LIBS=OFF -DFEATURE_thread=OFF
    -DCMAKE_BUILD_TYPE=MinSizeRel
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_vulkan=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=OFF
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_tabletevent=OFF
)
for feature in "${unused[@]}"; do qt_options+=("-DFEATURE_${feature//-/_}=OFF"); done
qt_src="$(bash tools/debian-source.sh qt6-base-dev)"
qt_version="$(dpkg-query -W -f='${source:Version}' "qt6-base-dev:$(dpkg --print-architecture)")"
# Our own mending of Qt's platform for the browser: soft keyboards on every touch device, and
# the keyboard kept by a modal box whose window is clicked; and the desktop's face alone, Debian's
# DejaVu Sans (fonts-dejavu-core's file in place of Qt's copy), slightly hinted, at 9 points.
qt_patches=(tools/qt-wasm-input.patch tools/qt-wasm-font.patch)
qt_font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
qt_key="$(printf '%s\n' "$emscripten_version" "${qt_options[@]}" \
    "$(cat "${qt_patches[@]}" "$qt_font" | sha256sum)" | sha256sum | cut -c1-12)"
qt_prefix="$cache/qt-$qt_version-wasm-$qt_key"
if cache_entry "$qt_prefix"; then
    work=$cache_work log="$cache_work/build.log"
    echo "Building Qt $qt_version for wasm once, into $qt_prefix (log: $log)" >&2
    start=$SECONDS
    # The shared source stays as Debian ships it: a copy of links, each patched file a copy of
    # its own.
    cp -al "$qt_src" "$work/src"
    for file in $(sed -n 's|^+++ b/||p' "${qt_patches[@]}"); do
        cp --remove-destination "$qt_src/$file" "$work/src/$file"
    done
    cat "${qt_patches[@]}" | patch -s -d "$work/src" -p1
    cp --remove-destination "$qt_font" "$work/src/src/3rdparty/wasm/DejaVuSans.ttf"
    { cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_INSTALL_PREFIX="$qt_prefix" -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
        "${qt_options[@]}" &&
        cmake --build "$work/build" -j"$jobs" &&
        DESTDIR="$work/stage" cmake --install "$work/build"; } >"$log" 2>&1 ||
        { tail -50 "$log" >&2; exit 1; }
    cache_entry_done "$qt_prefix" "$work/stage$qt_prefix"
    echo "Qt for wasm built in $((SECONDS - start)) s" >&2
fi

# GMP in C only, with 64-bit limbs, as the software extended type assumes; its Debian source
# drops the manual, so the manual's folder is left out of the build.
# The configure scripts link each probe, which emcc at -Os follows with a second optimiser; their
# links at -O0 (LDFLAGS come last) take half the time. The probes that try the compiler at the
# build's flags compile without LDFLAGS, those that link ask about the platform, the library is
# compiled at -Os and only archived, and both scripts conclude the same as with -Os throughout.
gmp_src="$(bash tools/debian-source.sh libgmp-dev)"
mpfr_src="$(bash tools/debian-source.sh libmpfr-dev)"
gtest_version="$(dpkg-query -W -f='${Version}' googletest)"
numeric_key="$(printf '%s\n' "$emscripten_version" "$(basename "$gmp_src")" \
    "$(basename "$mpfr_src")" "$gtest_version" | sha256sum | cut -c1-12)"
numeric_prefix="$cache/gmp-mpfr-gtest-wasm-$numeric_key"
if cache_entry "$numeric_prefix"; then
    work=$cache_work log="$cache_work/build.log" stage="$cache_work/stage$numeric_prefix"
    echo "Building GMP, MPFR and GoogleTest for wasm once, into $numeric_prefix (log: $log)" >&2
    start=$SECONDS
    mkdir -p "$work/gmp" "$work/mpfr"
    cp -a "$gmp_src/." "$work/gmp-src"
    sed -i 's/^\(SUBDIRS = .*\) doc/\1/' "$work/gmp-src/Makefile.in"
    sed -i 's| doc/Makefile||' "$work/gmp-src/configure"
    { (cd "$work/gmp" && limb_standard=longlong emconfigure "$work/gmp-src/configure" \
        --host=none --prefix="$numeric_prefix" --disable-shared --enable-static \
        --disable-assembly CFLAGS=-Os LDFLAGS=-O0 CC_FOR_BUILD=gcc &&
        emmake make -j"$jobs" && emmake make install DESTDIR="$work/stage") &&
    (cd "$work/mpfr" && emconfigure "$mpfr_src/configure" --host=none --prefix="$numeric_prefix" \
        --disable-shared --enable-static --with-gmp="$stage" CFLAGS=-Os LDFLAGS=-O0 &&
        emmake make -j"$jobs" && emmake make install DESTDIR="$work/stage") &&
    emcmake cmake -S /usr/src/googletest -B "$work/gtest" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
        -DCMAKE_CXX_FLAGS=-fexceptions -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$numeric_prefix" &&
    cmake --build "$work/gtest" -j"$jobs" &&
    DESTDIR="$work/stage" cmake --install "$work/gtest"; } >"$log" 2>&1 ||
        { tail -50 "$log" >&2; exit 1; }
    cache_entry_done "$numeric_prefix" "$stage"
    echo "GMP, MPFR and GoogleTest for wasm built in $((SECONDS - start)) s" >&2
fi

echo "$qt_prefix"
echo "$numeric_prefix"
