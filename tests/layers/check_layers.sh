#!/usr/bin/env bash
# Fails when the sources cross the layers app -> plot -> {toolkit, solver} -> runtime in a way
# the build lets pass (an include that crosses them does not compile):
#  - a folder's CMakeLists links a library of a folder it may not use, which would bring that
#    folder's headers within its reach;
#  - files include each other, directly or round a longer circle (x.h and x.cpp count as one).
#   tests/layers/check_layers.sh [REPOSITORY]
set -euo pipefail
root="$(cd "${1:-$(dirname "$0")/../..}" && pwd)"
cd "$root"

# What each layer may use besides itself.
declare -A allowed=(
    [runtime]=""
    [solver]="runtime"
    [toolkit]="runtime"
    [plot]="toolkit solver runtime"
    [app]="plot toolkit solver runtime resources"
)

failures=0
fail() {
    echo "$1"
    failures=$((failures + 1))
}
may_use() {  # FOLDER USED
    [[ "$1" == "$2" || " ${allowed[$1]} " == *" $2 "* ]]
}

source tools/source_files.sh
sources() {
    source_files '*.h' '*.cpp' | tr '\0' '\n'
}

edges="$(mktemp)"
trap 'rm -f "$edges"' EXIT

while IFS= read -r file; do
    while IFS= read -r included; do
        if [[ "$included" != */* ]]; then
            # Beside the file, or generated (a .moc): not a layer's header.
            [[ -e "$(dirname "$file")/$included" ]] || continue
            included="$(dirname "$file")/$included"
        fi
        echo "${file%.*} ${included%.*}" >>"$edges"
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(sources)

for folder in "${!allowed[@]}"; do
    lists="$folder/CMakeLists.txt"
    [[ -f "$lists" ]] || continue
    for library in $(grep -o 'bisection_[a-z]*' "$lists" | sort -u); do
        used="${library#bisection_}"
        if [[ -v allowed[$used] || "$used" == resources ]] && ! may_use "$folder" "$used"; then
            fail "$lists links $library: $folder/ may not use $used/"
        fi
    done
done

# tsort names the files of every circle it finds.
if ! awk '$1 != $2' "$edges" | tsort >/dev/null 2>"$edges.loops"; then
    fail "files include each other round a circle:"$'\n'"$(grep -v 'input contains a loop' "$edges.loops")"
fi
rm -f "$edges.loops"

if ((failures > 0)); then
    echo "$failures crossing(s) of the layers"
    exit 1
fi
echo "the links keep to the layers and no files include each other"
