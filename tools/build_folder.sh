# Sourced by the scripts that configure a build against dependencies built into the cache, and
# by those that hold another platform's build against the Linux one.
# forget_other_dependencies FOLDER DEPENDENCY...: drops FOLDER's CMake cache when it was
# configured against other dependency folders than these (a dependency rebuilt with other
# options lands in another folder); CMake keeps the packages it found first, whatever the
# toolchain file says later.
forget_other_dependencies() {
    local folder="$1"
    shift
    local stamp="$folder/dependencies"
    [ "$(cat "$stamp" 2>/dev/null)" = "$*" ] && return 0
    rm -rf "$folder/CMakeCache.txt" "$folder/CMakeFiles"
    mkdir -p "$folder"
    echo "$*" >"$stamp"
}

# linux_tests_folder: prints the Linux build folder that has the tests: build/ where tools/test.sh
# has configured it with them (as CI runs them), regenerated with the options it has there, so that
# targets added since are known; else build-fingerprint/, which only this configures.
linux_tests_folder() {
    if grep -qx 'BUILD_TESTING:BOOL=ON' build/CMakeCache.txt 2>/dev/null; then
        cmake build >/dev/null
        echo build
    else
        cmake -S . -B build-fingerprint -DBISECTION_WERROR=ON -DBUILD_TESTING=ON >/dev/null
        echo build-fingerprint
    fi
}

# linux_fingerprint FILE: writes the Linux build's tests/fingerprint output to FILE, the reference
# every other platform's build is held against.
linux_fingerprint() {
    local folder
    folder="$(linux_tests_folder)"
    cmake --build "$folder" -j"$jobs" --target core_fingerprint >/dev/null
    QT_QPA_PLATFORM=offscreen "$folder/tests/fingerprint/core_fingerprint" >"$1"
}
