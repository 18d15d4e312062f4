#!/usr/bin/env bash
# The browser build reads, writes, bisects and plots bit for bit as the Linux build does: its
# tests/fingerprint, run in headless Chromium, against the Linux build's, line for line up to the
# extended values of f, whose cosine may differ in the last bit (counted).
# The picture's labels are drawn in the platform's default font: in the browser, Qt's own
# Bitstream Vera Sans at 12 pt (16 px) without hinting; on Linux, fontconfig's face for Sans
# Serif at 9 pt, slightly hinted. So the Linux run compared is given the browser's: Qt's font
# files alone, Vera first, no hinting, on a screen of 128 dpi, where 9 pt is 16 px.
# Usage: same_bits.sh LINUX_FINGERPRINT BROWSER_FOLDER QT_SOURCE OUT
#   BROWSER_FOLDER holds the browser build's core_fingerprint.js and .wasm; QT_SOURCE is Qt's
#   source, whose fonts the browser build carries. Leaves in OUT, for tests/wasm/plot_page.py,
#   browser.txt and the Linux runs' lines and pictures: linux.txt and linux.png in the Linux
#   build's own font, linux-browser-font.txt and .png in the browser's.
set -euo pipefail
linux=$1 browser=$2 qt_source=$3 out=$4
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$out"
out="$(cd "$out" && pwd)" # fontconfig reads a relative FONTCONFIG_FILE from its own folder

/usr/bin/python3 "$here/fingerprint.py" "$browser" "$out/browser.txt"

cat >"$out/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$qt_source/src/3rdparty/wasm</dir>
  <cachedir>$out/fontconfig</cachedir>
  <match target="pattern">
    <edit name="family" mode="prepend" binding="strong"><string>Bitstream Vera Sans</string></edit>
  </match>
  <match target="font"><edit name="hintstyle" mode="assign"><const>hintnone</const></edit></match>
</fontconfig>
EOF
vera="$(FONTCONFIG_FILE="$out/fonts.conf" fc-match -f '%{file}' 'Sans Serif')"
if [ "$vera" != "$qt_source/src/3rdparty/wasm/Vera.ttf" ]; then
    echo "same_bits: the Linux run would draw in ${vera:-no font}, not in Qt's Vera" >&2
    exit 1
fi
echo '{"screens": [{"width": 800, "height": 800, "logicalDpi": 128, "logicalBaseDpi": 128}]}' \
    >"$out/screen.json"
FONTCONFIG_FILE="$out/fonts.conf" QT_QPA_PLATFORM="offscreen:configfile=$out/screen.json" \
    "$linux" "$out/linux-browser-font.png" >"$out/linux-browser-font.txt"
QT_QPA_PLATFORM=offscreen "$linux" "$out/linux.png" >"$out/linux.txt"

before_f='/^== model function, extended$/,$d'
if ! diff <(sed "$before_f" "$out/linux-browser-font.txt") <(sed "$before_f" "$out/browser.txt") >&2
then
    echo "same_bits: the browser build computes or draws other bits than the Linux build" >&2
    exit 1
fi
f_lines='/^== model function, extended$/,$p'
differing="$(diff <(sed -n "$f_lines" "$out/linux.txt") <(sed -n "$f_lines" "$out/browser.txt") |
    grep -c '^<' || true)"
echo "$(sed "$before_f" "$out/browser.txt" | wc -l) fingerprint lines as on Linux (texts read and" \
    "written, bisections, plot samples, labels, picture digest and label cells in the browser's" \
    "font); f(x) in extended differs in the last bit at $differing of the" \
    "$(grep -c '^f ' "$out/browser.txt") samples (cosine)"
