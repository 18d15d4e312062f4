#!/usr/bin/env bash
# The real program as a screen reader gets it: on its own Xvfb display and session bus, with
# Qt's accessibility bridge on, driven with xdotool and read through AT-SPI.
#   screen_reader_e2e.sh dot|comma BISECTION   (the cases: tests/e2e/screen_reader_view.py)
# Fails when a tool it needs is missing: a test that cannot run has not passed.
set -euo pipefail
case_name=$1 program=$2
python=/usr/bin/python3
bus_launcher=/usr/libexec/at-spi-bus-launcher

fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in Xvfb xdotool dbus-run-session; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
[ -x "$bus_launcher" ] || fail "at-spi2-core (at-spi-bus-launcher) is not installed"
"$python" -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is not installed"

scratch=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 200); do
    [ -s "$scratch/display" ] && break
    sleep 0.1
done
[ -s "$scratch/display" ] || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
export DISPLAY=":$(head -n1 "$scratch/display")"

# The accessibility bus keeps its socket under XDG_RUNTIME_DIR: one of our own, so that no
# other session's bus or registry is reached.
mkdir -m 700 "$scratch/runtime"
export XDG_RUNTIME_DIR="$scratch/runtime"
unset AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS
timeout 100 dbus-run-session -- "$python" "$(dirname "$0")/screen_reader_view.py" \
    "$(realpath "$program")" "$case_name"
