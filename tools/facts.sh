# What the scripts share, in one place; every script sources it. Sets
#   cache      the build cache outside the tree, where the Windows and browser Qt, their sources
#              and the cross-built libraries are kept, each entry made under its own lock
#              (tools/cache_entry.sh): $XDG_CACHE_HOME/bisection, by default ~/.cache/bisection
#   deps_lock  the lock under which one script at a time changes the machine's packages
#              (tools/deps.sh, with_deps_lock)
#   jobs       build jobs: BISECTION_JOBS, every core by default
# and the Debian packages the scripts install (tools/deps.sh), by purpose, as arrays packages_*.

cache="${XDG_CACHE_HOME:-${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}/.cache}/bisection"
deps_lock=/var/lock/bisection-deps.lock
jobs="${BISECTION_JOBS:-$(nproc)}"

# emscripten_environment: once emscripten is installed, sets emscripten_version and emsdk, the
# stand-in emsdk layout over Debian's emscripten that tools/wasm-deps.sh keeps in the cache, and
# exports what emscripten and Qt's CMake for it need: emcc runs acorn from node's system folder,
# which this node does not search by itself, and Qt reads the compiler's place and version from
# the emsdk layout.
emscripten_environment() {
    emscripten_version="$(dpkg-query -W -f='${Version}' emscripten)"
    emsdk="$cache/emsdk-$emscripten_version"
    export NODE_PATH=/usr/share/nodejs EMSDK="$emsdk"
}

# with_deps_lock COMMAND...: runs COMMAND holding deps_lock, waiting up to half an hour for it.
with_deps_lock() { flock -w 1800 "$deps_lock" "$@"; }

# The program on Linux: the compiler, CMake, Qt, MPFR, the fonts and Qt's translations.
packages_build=(cmake make g++ qt6-base-dev libgl-dev libmpfr-dev libfontconfig-dev
    fonts-dejavu-core qt6-translations-l10n)
# Its tests' libraries: GoogleTest and Xlib (the tests' X11 clients).
packages_tests=(googletest libgtest-dev libx11-dev)
packages_benchmarks=(libbenchmark-dev jq)
# A desktop session for the real program: an X server, a window manager, xdotool, the X
# utilities and a session bus.
packages_session=(xvfb xauth xdotool x11-utils x11-xserver-utils openbox dbus)
# Reading back what the program shows and copies: screenshots and the clipboard.
packages_screen=(imagemagick xclip)
# A screen reader's view: the accessibility bus and its Python bindings.
packages_accessibility=(at-spi2-core python3-pyatspi)
# The sanitizer build and the source format.
packages_sanitizers=(clang libclang-rt-14-dev clang-format)
# The leak run and the instruction counts, and system-call tracing.
packages_tracing=(valgrind strace)
# The Debian package and its checks, and the Debian sources (tools/debian-source.sh).
packages_debian=(dpkg-dev appstream desktop-file-utils file)
# Source and release archives.
packages_archives=(git zip unzip advancecomp coreutils)
packages_ninja=(ninja-build)
# The Windows build beside the Linux one, and Wine to run it; the compiler, for the target's
# architecture, is g++-mingw-w64-<arch>-posix.
packages_windows=(qt6-base-dev-tools icoutils)
packages_wine=(wine wine32:i386 wine64 fonts-wine)
# The ARM build: the cross compiler and qemu, and the target's libraries.
packages_arm64_tools=(g++-aarch64-linux-gnu qemu-user-static)
packages_arm64_libraries=(qt6-base-dev:arm64 libgl-dev:arm64 libmpfr-dev:arm64
    libfontconfig-dev:arm64 libgtest-dev:arm64 libx11-dev:arm64)
# The browser build: emscripten (its acorn from node), patch for our patches to Qt's source,
# the desktop's face that its Qt carries, and headless Chromium driven from Python, whose pixels
# Pillow reads.
packages_emscripten=(emscripten node-acorn patch fonts-dejavu-core python3)
packages_chromium=(chromium chromium-driver python3-selenium python3-pil)
