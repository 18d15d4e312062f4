#!/usr/bin/env bash
# The source archive builds and tests as a clone does: it is unpacked into a fresh folder, with
# no .git, where the test command runs. Made again there, beside a build folder holding a Wine
# prefix's links (one to /, one to the home folder), it holds the same files and follows neither
# link out of the tree.
# Usage: tests/source_archive/run.sh   (from anywhere; the archive is made from this tree)
set -euo pipefail
cd "$(dirname "$0")/../.."
fail() { echo "source archive: $*" >&2; exit 1; }
source tools/facts.sh
bash tools/deps.sh "${packages_archives[@]}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
bash tools/source-archive.sh "$scratch/first.zip"
mkdir "$scratch/tree"
unzip -q "$scratch/first.zip" -d "$scratch/tree"
[ ! -e "$scratch/tree/.git" ] || fail "the archive holds .git"

prefix="$scratch/tree/build-windows-i686/wine"
mkdir -p "$prefix/dosdevices" "$prefix/drive_c/users/$(id -un)"
ln -s / "$prefix/dosdevices/z:"
ln -s "${HOME:-/root}" "$prefix/drive_c/users/$(id -un)/Desktop"
# A walk into those links would not end within the bound.
timeout 120 bash "$scratch/tree/tools/source-archive.sh" "$scratch/again.zip" ||
    fail "made again in the unpacked tree, it did not finish"
diff <(unzip -Z1 "$scratch/first.zip" | grep -v '/$' | sort) \
     <(unzip -Z1 "$scratch/again.zip" | grep -v '/$' | sort) >&2 ||
    fail "made again in the unpacked tree, it holds other files"
rm -rf "$scratch/tree/build-windows-i686"

(cd "$scratch/tree" && bash tools/test.sh)
echo "source archive: $(unzip -Z1 "$scratch/first.zip" | grep -vc '/$') files, tested unpacked"
