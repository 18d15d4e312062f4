#!/usr/bin/env bash
# Fetches the Debian source of the package that built the given installed binary package, at the
# installed version, into the cache once (a cache entry, tools/cache_entry.sh), and prints its
# folder.
# Usage: tools/debian-source.sh BINARY-PACKAGE   (e.g. qt6-base-dev, libgmp-dev)
set -euo pipefail
cd "$(dirname "$0")/.."
binary="$1:$(dpkg --print-architecture)"
package="$(dpkg-query -W -f='${source:Package}' "$binary")"
version="$(dpkg-query -W -f='${source:Version}' "$binary")"
source tools/facts.sh
src="$cache/src/$package-${version#*:}"  # no epoch in a folder name
source tools/cache_entry.sh
trap cache_entry_cleanup EXIT
if ! cache_entry "$src"; then
    echo "$src"
    exit 0
fi

# A deb-src entry for every enabled deb entry of this release in the machine's apt sources, kept
# in a private apt state so that the machine's own sources stay as they are.
apt_dir="$cache/apt"
mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
{
    for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$list" ] || continue
        awk -v rel="$codename" '$1 == "deb" && $0 ~ "[ \t]" rel "[-/ \t]" {
            sub(/^deb/, "deb-src"); print }' "$list"
    done
} >"$apt_dir/parts/deb-src.list"
for sources in /etc/apt/sources.list.d/*.sources; do
    [ -f "$sources" ] || continue
    awk -v rel="$codename" '
        function flush() {
            if (is_deb && enabled && release) { sub(/\n$/, "", stanza); print "Types: deb-src" stanza "\n" }
            stanza = ""; is_deb = 0; enabled = 1; release = 0
        }
        BEGIN { enabled = 1 }
        /^[ \t]*$/ { flush(); next }
        /^#/ { next }
        tolower($1) == "types:" { for (i = 2; i <= NF; i++) if ($i == "deb") is_deb = 1; next }
        tolower($1) == "enabled:" { if (tolower($2) == "no") enabled = 0 }
        tolower($1) == "suites:" { for (i = 2; i <= NF; i++) if ($i ~ "^" rel "([-/]|$)") release = 1 }
        { stanza = stanza "\n" $0 }
        END { flush() }' "$sources"
done >"$apt_dir/parts/deb-src.sources"
apt_private=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/parts"
             -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache"
             -o APT::Sandbox::User=root)
with_deps_lock apt-get "${apt_private[@]}" update -qq >&2
# What apt and dpkg-source tell goes to stderr: the folder is the one line printed.
(cd "$cache_work" && apt-get "${apt_private[@]}" source -qq "$package=$version") >&2
cache_entry_done "$src" "$cache_work/$package-"*/
echo "$src"
