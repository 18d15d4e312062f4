#!/usr/bin/env bash
# Writes the source archive, a zip with the files stored uncompressed, to the path given: in a
# clone, the tracked files with the changes not yet committed; in a tree unpacked from such an
# archive, that tree without its build folders (tools/source_files.sh). Symbolic links are stored
# as links, never followed: a build folder's Wine prefix links to / and to the home folder.
# Usage: tools/source-archive.sh OUTPUT.zip
set -euo pipefail
output="$(realpath -m "$1")"
cd "$(dirname "$0")/.."
rm -f "$output"
if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$PWD" ]; then
    commit="$(git stash create)"
    git archive --format=zip -0 -o "$output" "${commit:-HEAD}"
else
    source tools/source_files.sh
    source_files | tr '\0' '\n' | zip -q -X -0 -y "$output" -@
fi
