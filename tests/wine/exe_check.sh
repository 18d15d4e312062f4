#!/usr/bin/env bash
# The executable as Windows' shell and Task Manager see it, and as two builds of one commit must
# give it: its version information names the product "Bisection" and describes the file in a
# word, its icon holds every size of resources/icons/windows-sizes, and neither the source nor
# the build folder is written in it.
# Usage: exe_check.sh EXE SOURCE_DIR BUILD_DIR
set -euo pipefail
exe="$1" source_dir="$2" build_dir="$3"
fail() { echo "exe_check: $*" >&2; exit 1; }
command -v wrestool >/dev/null && command -v icotool >/dev/null || fail "icoutils is missing"

# The version block's strings, each key followed by its value.
version="$(wrestool -x --raw -t 16 "$exe" | strings -el)"
value() { grep -A1 -x "$1" <<<"$version" | sed -n 2p; }
[ "$(value ProductName)" = Bisection ] || fail "ProductName is \"$(value ProductName)\""
[ "$(value FileDescription)" = Bisection ] || fail "FileDescription is \"$(value FileDescription)\""

expected="$(grep -v '^#' "$source_dir/resources/icons/windows-sizes" | tr ' ' '\n' | sort -n | xargs)"
icon="$(mktemp)"
trap 'rm -f "$icon"' EXIT
wrestool -x -t 14 "$exe" >"$icon"
shown="$(icotool -l "$icon" | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | sort -n | xargs)"
[ "$shown" = "$expected" ] || fail "icon sizes $shown, not $expected"

for folder in "$(realpath "$source_dir")" "$(realpath "$build_dir")"; do
    for encoding in s l; do
        # grep -c reads to the end, so that strings never writes into a closed pipe.
        if [ "$(strings -a -e "$encoding" "$exe" | grep -cF "$folder")" -ne 0 ]; then
            fail "the folder $folder is written in the executable"
        fi
    done
done
