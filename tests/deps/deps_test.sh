#!/usr/bin/env bash
# tools/deps.sh against a package database it is handed, on an amd64 machine with arm64 added:
# which of the names it asks for it finds missing.
#   deps_test.sh [REPOSITORY]
set -euo pipefail
root="$(cd "${1:-$(dirname "$0")/../..}" && pwd)"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Stand-ins for dpkg and id: an amd64 machine, a user who is not root (so deps.sh only names
# what it would install), and dpkg-query answering from the table in $scratch/installed, one
# "name architecture status" a line, as it answers for a name without an architecture.
mkdir "$scratch/bin"
cat >"$scratch/bin/dpkg" <<'STUB'
#!/bin/sh
[ "$1" = --print-architecture ] && echo amd64
STUB
cat >"$scratch/bin/id" <<'STUB'
#!/bin/sh
echo 1000
STUB
cat >"$scratch/bin/dpkg-query" <<'STUB'
#!/bin/sh
for name; do :; done
awk -v name="$name" '$1 == name { $1 = ""; print substr($0, 2); found = 1 }
    END { exit !found }' "$(dirname "$0")/../installed"
STUB
chmod +x "$scratch/bin/"*
cat >"$scratch/installed" <<'TABLE'
libmpfr-dev arm64 install ok installed
libgtest-dev amd64 install ok installed
libgtest-dev arm64 install ok installed
qt6-base-dev amd64 install ok installed
fonts-dejavu-core all install ok installed
xvfb amd64 deinstall ok config-files
TABLE

# Each case: the names asked for, then "|", then those deps.sh must find missing.
while IFS='|' read -r asked expected; do
    asked=$(xargs <<<"$asked") expected=$(xargs <<<"$expected") status=0
    output=$(PATH="$scratch/bin:$PATH" bash "$root/tools/deps.sh" $asked 2>&1) || status=$?
    missing=$(sed -n 's/^  sudo apt-get install -y //p' <<<"$output")
    [ "$missing" = "$expected" ] ||
        fail "asked for '$asked': missing '$missing', not '$expected'; $output"
    [ "$status" -eq "$([ -n "$missing" ] && echo 1 || echo 0)" ] ||
        fail "asked for '$asked': exit code $status"
done <<'CASES'
libmpfr-dev                               | libmpfr-dev
libmpfr-dev:arm64                         |
libmpfr-dev:amd64                         | libmpfr-dev:amd64
libgtest-dev libgtest-dev:arm64           |
qt6-base-dev qt6-base-dev:arm64           | qt6-base-dev:arm64
fonts-dejavu-core                         |
xvfb                                      | xvfb
cmake libmpfr-dev fonts-dejavu-core       | cmake libmpfr-dev
CASES
echo "PASS: deps.sh finds a package missing unless installed for the architecture it names"
