#!/usr/bin/env bash
# Installs the Debian packages named on the command line that are missing.
# As root it installs them; otherwise it prints the one line to run and fails.
# A name counts for the machine's own architecture unless it spells one out (name:arch): an
# installed arm64 library does not stand in for the amd64 one the native build links.
set -euo pipefail
native="$(dpkg --print-architecture)"
installed() {
    local name="${1%%:*}" arch="${1#*:}"
    [ "$arch" = "$1" ] && arch="$native"
    # A package of no architecture (all) serves every one.
    dpkg-query -W -f='${Architecture} ${Status}\n' "$name" 2>/dev/null |
        grep -qE "^($arch|all) install ok installed\$"
}
missing=()
for pkg in "$@"; do
    installed "$pkg" || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# Build scripts may run side by side: one apt at a time, waiting rather than failing on the lock.
source "$(dirname "$0")/facts.sh"
exec 9>"$deps_lock"
flock -w 1800 9
apt-get -o DPkg::Lock::Timeout=600 update -qq
apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "${missing[@]}"
