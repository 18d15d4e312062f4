#!/usr/bin/env bash
# Builds Qt (Core, Gui, Widgets; static, no threads), GMP, MPFR and GoogleTest for WebAssembly
# with Debian's emscripten, from Debian's own sources at the host's versions, and prints the two
# install prefixes: Qt's, then that of the other three. Each is built once into the cache, keyed
# by version and options, under a lock, in a temporary folder renamed into place only when
# complete.
set -euo pipefail
cd "$(dirname "$0")/.."
cache="${XDG_CACHE_HOME:-${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}/.cache}/bisection"
emscripten_version="$(dpkg-query -W -f='${Version}' emscripten)"
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
jobs="${BISECTION_JOBS:-$(nproc)}"
# Debian's emcc runs acorn from node's system folder, which this node does not search by itself.
export NODE_PATH=/usr/share/nodejs

# Qt's CMake reads the compiler's place and version from an emsdk layout: a stand-in pointing to
# Debian's emscripten.
emsdk="$cache/emsdk-$emscripten_version"
if [ ! -f "$emsdk/.emscripten" ]; then
    mkdir -p "$emsdk.tmp/emscripten"
    ln -sfn /usr/bin/emcc "$emsdk.tmp/emscripten/emcc"
    ln -sfn /usr/share/emscripten/cmake "$emsdk.tmp/emscripten/cmake"
    echo "EMSCRIPTEN_ROOT = 'emscripten'" >"$emsdk.tmp/.emscripten"
    rm -rf "$emsdk" && mv "$emsdk.tmp" "$emsdk"
fi
export EMSDK="$emsdk"

# Runs "$@" (which installs into $prefix.tmp) once for $prefix, under a lock.
build_once() {
    local prefix="$1" name="$2"
    shift 2
    exec 7>"$prefix.lock"
    flock 7
    if [ ! -d "$prefix" ]; then
        local tmp="$prefix.tmp"
        rm -rf "$tmp" "$prefix.build"
        echo "Building $name for wasm once, into $prefix (log: $prefix.log)" >&2
        local start=$SECONDS
        "$@" >"$prefix.log" 2>&1 || { tail -50 "$prefix.log" >&2; exit 1; }
        rm -rf "$prefix.build"
        mv "$tmp" "$prefix"
        echo "$name for wasm built in $((SECONDS - start)) s" >&2
    fi
    exec 7>&-
}

# Only what the program uses: no SQL, network, D-Bus, printing, concurrency, XML, test library,
# image format plugins (the icon is decoded at build time), session management or tablets;
# no tools (the host's Qt supplies them).
qt_options=(
    -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten -DBUILD_SHARED_LIBS=OFF -DFEATURE_thread=OFF
    -DCMAKE_BUILD_TYPE=MinSizeRel
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=OFF
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF
    -DFEATURE_sessionmanager=OFF -DFEATURE_tabletevent=OFF
)
qt_src="$(bash tools/debian-source.sh qt6-base-dev)"
qt_version="$(dpkg-query -W -f='${source:Version}' "qt6-base-dev:$(dpkg --print-architecture)")"
qt_key="$(printf '%s\n' "$emscripten_version" "${qt_options[@]}" | sha256sum | cut -c1-12)"
qt_prefix="$cache/qt-$qt_version-wasm-$qt_key"
build_qt() {
    cmake -S "$qt_src" -B "$qt_prefix.build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_INSTALL_PREFIX="$qt_prefix.tmp" -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
        "${qt_options[@]}" &&
        cmake --build "$qt_prefix.build" -j"$jobs" && cmake --install "$qt_prefix.build"
}
build_once "$qt_prefix" "Qt $qt_version" build_qt

# GMP in C only, with 64-bit limbs, as the software extended type assumes; its Debian source
# drops the manual, so the manual's folder is left out of the build.
gmp_src="$(bash tools/debian-source.sh libgmp-dev)"
mpfr_src="$(bash tools/debian-source.sh libmpfr-dev)"
gtest_version="$(dpkg-query -W -f='${Version}' googletest)"
numeric_key="$(printf '%s\n' "$emscripten_version" "$(basename "$gmp_src")" \
    "$(basename "$mpfr_src")" "$gtest_version" | sha256sum | cut -c1-12)"
numeric_prefix="$cache/gmp-mpfr-gtest-wasm-$numeric_key"
build_numeric() {
    local tmp="$numeric_prefix.tmp" build="$numeric_prefix.build"
    mkdir -p "$build/gmp" "$build/mpfr"
    cp -a "$gmp_src/." "$build/gmp-src"
    sed -i 's/^\(SUBDIRS = .*\) doc/\1/' "$build/gmp-src/Makefile.in"
    sed -i 's| doc/Makefile||' "$build/gmp-src/configure"
    (cd "$build/gmp" && limb_standard=longlong emconfigure "$build/gmp-src/configure" --host=none --prefix="$tmp" \
        --disable-shared --enable-static --disable-assembly \
        CFLAGS=-Os CC_FOR_BUILD=gcc && emmake make -j"$jobs" && emmake make install) &&
    (cd "$build/mpfr" && emconfigure "$mpfr_src/configure" --host=none --prefix="$tmp" \
        --disable-shared --enable-static --with-gmp="$tmp" CFLAGS=-Os &&
        emmake make -j"$jobs" && emmake make install) &&
    emcmake cmake -S /usr/src/googletest -B "$build/gtest" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
        -DCMAKE_CXX_FLAGS=-fexceptions -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$tmp" &&
    cmake --build "$build/gtest" -j"$jobs" && cmake --install "$build/gtest"
}
build_once "$numeric_prefix" "GMP, MPFR and GoogleTest" build_numeric

echo "$qt_prefix"
echo "$numeric_prefix"
