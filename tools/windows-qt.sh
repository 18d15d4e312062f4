#!/usr/bin/env bash
# Builds a static Qt for Windows from Debian's own qt6-base source, the version of the host's Qt,
# with only what the program needs, and prints its install prefix. The build is kept in a cache
# outside the tree, keyed by Qt version, target and configuration, and reused on later runs.
# Each build is a cache entry that runs side by side share (tools/cache_entry.sh), and so is the
# source (tools/debian-source.sh).
# Usage: [BISECTION_JOBS=n] tools/windows-qt.sh i686|x86_64   (n build jobs, every core by default)
set -euo pipefail
cd "$(dirname "$0")/.."
arch="${1:-i686}"
source tools/facts.sh
toolchain="$PWD/cmake/toolchains/mingw-$arch.cmake"
[ -f "$toolchain" ] || { echo "unknown target: $arch" >&2; exit 1; }

version="$(dpkg-query -W -f='${source:Version}' "qt6-base-dev:$(dpkg --print-architecture)")"

# Built for size. Everything else is off: no SQL, network, D-Bus, printing, concurrency, Vulkan
# or XML module, no image format plugins (the Windows program takes its icon from its .ico
# resource), and neither MIME types nor the parts the program never reaches
# (tools/qt-unused-parts.sh). The repackaged source lacks wintab.h; the 6.4 Windows platform
# plugin calls OpenGL outside its OpenGL parts (qwindowswindow.cpp, isSoftwareGl), and its style
# includes the input dialog whatever the configuration.
source tools/qt-unused-parts.sh
unused=(mimetype "${qt_unused_parts[@]}")
options=(
    -DBUILD_SHARED_LIBS=OFF -DFEATURE_static_runtime=ON
    -DCMAKE_BUILD_TYPE=Release -DFEATURE_optimize_size=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DQT_QMAKE_TARGET_MKSPEC=win32-g++
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_vulkan=OFF -DFEATURE_xml=OFF
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_tabletevent=OFF
    -DFEATURE_opengl=ON
)
for feature in "${unused[@]}"; do options+=("-DFEATURE_$feature=OFF"); done
# No unwind tables where nothing is thrown: no exception unwinds through Qt's frames, and on i686
# (DWARF unwinding) those tables take a sixth of the executable. Code that throws or catches keeps
# its own. On x86_64 they are Windows' own unwind data, which Windows needs. Passed in the
# environment, which CMake puts before the toolchain's own flags.
flags=
[ "$arch" = i686 ] && flags=-fno-asynchronous-unwind-tables
key="$( (printf '%s\n' "${options[@]}" ${flags:+"$flags"}
         cat "$toolchain" cmake/toolchains/mingw-common.cmake) | sha256sum | cut -c1-12)"
prefix="$cache/qt-$version-$arch-$key"
source tools/cache_entry.sh
trap cache_entry_cleanup EXIT
if ! cache_entry "$prefix"; then
    echo "$prefix"
    exit 0
fi
work=$cache_work

src="$(bash tools/debian-source.sh qt6-base-dev)"

# Installed under a staging root, so Qt's files name the entry's own prefix, then renamed into
# place in one step.
build="$work/build" log="$work/build.log"
echo "Building Qt $version for $arch once, into $prefix (log: $log)" >&2
start=$(date +%s)
CFLAGS="$flags" CXXFLAGS="$flags" cmake -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
    "${options[@]}" >"$log" 2>&1 || { tail -50 "$log" >&2; exit 1; }
cmake --build "$build" -j"$jobs" >>"$log" 2>&1 || { tail -50 "$log" >&2; exit 1; }
DESTDIR="$work/stage" cmake --install "$build" >>"$log" 2>&1 || { tail -50 "$log" >&2; exit 1; }
cache_entry_done "$prefix" "$work/stage$prefix"
echo "Qt $version for $arch built in $(( $(date +%s) - start )) s" >&2
echo "$prefix"
