#!/usr/bin/env bash
# Builds the Debian package from an already built tree (default: build) and checks it without
# installing it: its desktop entry and AppStream metainfo validate and agree on the application's
# id, the licence is MIT in both the metainfo and the copyright file, no metadata holds a placeholder
# address, it holds the icon in every hicolor size, its dependencies were found, and the executable
# unpacked from it opens its window under Xvfb and ends with exit code 0 when that window is closed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh appstream desktop-file-utils dpkg-dev file xvfb xauth xdotool libx11-dev g++

build="$(realpath "${1:-build}")"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "package check: $*" >&2
    exit 1
}

echo "== package"
(cd "$build" && cpack -G DEB -B "$scratch/out") >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
debs=("$scratch"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb="${debs[0]}"
dpkg-deb --info "$deb"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' ||
    fail "Depends lacks the Qt libraries; was dpkg-shlibdeps run?"
dpkg-deb -f "$deb" Recommends | grep -qx 'qt6-translations-l10n' ||
    fail "Recommends lacks Qt's translations"

echo "== contents"
dpkg-deb -c "$deb"
root="$scratch/root"
dpkg-deb -x "$deb" "$root"

echo "== desktop metadata"
metainfos=("$root"/usr/share/metainfo/*.metainfo.xml)
[ -f "${metainfos[0]}" ] || fail "no metainfo in usr/share/metainfo"
app_id="$(basename "${metainfos[0]}" .metainfo.xml)"
desktop="$root/usr/share/applications/$app_id.desktop"
[ -f "$desktop" ] || fail "no desktop entry named after the id: $app_id.desktop"
appstreamcli validate --no-net "${metainfos[0]}"
desktop-file-validate "$desktop"
grep -qx "Icon=$app_id" "$desktop" || fail "the desktop entry's Icon is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "${metainfos[0]}" ||
    fail "the metainfo does not launch $app_id.desktop"
grep -q '<project_license>MIT</project_license>' "${metainfos[0]}" ||
    fail "the metainfo's project_license is not MIT"
grep -qx 'License: MIT' "$root/usr/share/doc/bisection/copyright" ||
    fail "usr/share/doc/bisection/copyright does not give the licence as MIT"
if { dpkg-deb -f "$deb"; cat "${metainfos[0]}" "$desktop"; } | grep -E 'example\.(com|org|net|invalid)'; then
    fail "placeholder addresses in the package's metadata"
fi
exec_name="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")"
[ -x "$root/usr/bin/$exec_name" ] || fail "Exec=$exec_name is not in usr/bin"
sizes=$(grep -v '^#' resources/icons/sizes)
for size in $sizes; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    [ -f "$icon" ] || fail "missing icon $icon"
    file -b "$icon" | grep -q "^PNG image data, $size x $size, 8-bit/color RGBA" ||
        fail "$icon is not a $size x $size RGBA PNG: $(file -b "$icon")"
done
echo "id $app_id: desktop entry, metainfo and the icon in sizes" $sizes "agree"

echo "== start the unpacked executable"
g++ -std=c++20 -O1 -I. tests/support/close_window.cpp tests/support/x11_close_request.cpp -lX11 \
    -o "$scratch/close_window"
# Runs inside Xvfb: opens the program, waits for its window, closes it, returns its exit code.
cat >"$scratch/run-and-close.sh" <<'EOF'
set -u
program=$1 close_window=$2
"$program" &
pid=$!
window=$(timeout 30 xdotool search --sync --all --pid "$pid" --name '^Form1$' | head -n 1)
if [ -z "$window" ]; then
    echo "no window titled Form1 appeared" >&2
    kill "$pid"
    exit 1
fi
echo "window $window of process $pid is up; closing it"
"$close_window" "$window"
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "the program still runs 10 s after its window was closed" >&2
    kill "$pid"
    exit 1
fi
wait "$pid"
EOF
mkdir -m 700 "$scratch/runtime"
status=0
XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
    bash "$scratch/run-and-close.sh" "$root/usr/bin/$exec_name" "$scratch/close_window" || status=$?
[ "$status" -eq 0 ] || fail "the unpacked program ended with exit code $status"
echo "package check passed: $(basename "$deb")"
