# Sourced by the scripts that configure a build against dependencies built into the cache.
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
