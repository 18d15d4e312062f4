#!/usr/bin/env bash
# Builds the Debian package from an already built tree (default: build) and checks it without
# installing it: its desktop entry and AppStream metainfo validate and agree on the application's
# id, the licence is MIT in both the metainfo and the copyright file, no metadata holds a placeholder
# address, it holds the icon in every hicolor size, its dependencies were found, and the executable
# unpacked from it opens its window under Xvfb and ends with exit code 0 when that window is
# closed (by tools/x11's close_window, which the tree has built with its tests).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/facts.sh
bash tools/deps.sh "${packages_debian[@]}" "${packages_session[@]}"

build="$(realpath "${1:-build}")"
source tests/support/tool_checks.sh
source tools/x11/x_session.sh
open_scratch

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
cmake --build "$build" --target close_window >/dev/null
source tests/support/program_window.sh
start_x_server
mkdir -m 700 "$scratch/runtime"
XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=xcb "$root/usr/bin/$exec_name" \
    >"$scratch/out.log" 2>&1 &
program_pid=$!
seconds=30 wait_for found Form1 || fail "no window titled Form1 appeared"
"$build/tools/x11/close_window" "$(window_named Form1)"
seconds=10 expect_exit 0
echo "package check passed: $(basename "$deb")"
