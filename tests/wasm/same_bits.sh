#!/usr/bin/env bash
# The browser build reads, writes, bisects and plots bit for bit as the Linux build does: its
# tests/fingerprint, run in headless Chromium, against the Linux build's, run as it runs by
# default, line for line up to the extended values of f, whose cosine may differ in the last bit
# (counted). Both draw the picture's labels in Debian's DejaVu Sans at 12 px, slightly hinted,
# so the picture's digest and its label cells are held to the bit too.
# Usage: same_bits.sh LINUX_FINGERPRINT BROWSER_FOLDER OUT
#   BROWSER_FOLDER holds the browser build's core_fingerprint.js and .wasm. Leaves in OUT, for
#   tests/wasm/plot_page.py, browser.txt and the Linux run's lines and picture, linux.txt and
#   linux.png.
set -euo pipefail
linux=$1 browser=$2 out=$3
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$out"

/usr/bin/python3 "$here/fingerprint.py" "$browser" "$out/browser.txt"
QT_QPA_PLATFORM=offscreen "$linux" "$out/linux.png" >"$out/linux.txt"

before_f='/^== model function, extended$/,$d'
if ! diff <(sed "$before_f" "$out/linux.txt") <(sed "$before_f" "$out/browser.txt") >&2; then
    echo "same_bits: the browser build computes or draws other bits than the Linux build" >&2
    exit 1
fi
f_lines='/^== model function, extended$/,$p'
differing="$(diff <(sed -n "$f_lines" "$out/linux.txt") <(sed -n "$f_lines" "$out/browser.txt") |
    grep -c '^<' || true)"
echo "$(sed "$before_f" "$out/browser.txt" | wc -l) fingerprint lines as on Linux (texts read and" \
    "written, bisections, plot samples, labels, picture digest and label cells); f(x) in" \
    "extended differs in the last bit at $differing of the $(grep -c '^f ' "$out/browser.txt")" \
    "samples (cosine)"
