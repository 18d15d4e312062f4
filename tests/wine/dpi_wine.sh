#!/usr/bin/env bash
# Runs a QtTest program of the main window under Wine on its own Xvfb display with the openbox
# window manager, with Windows' display set to DPI dots per inch (LogPixels, as 150 % or 200 % in
# Windows' settings), where the window's ratio is DPI / 96: the plot's device pixel test
# (tests/hidpi/plot_ratio_test), told that ratio, or the window on a screen smaller than it
# (tests/window/small_screen_test). The Wine prefix in WINEPREFIX is given back its 96 dpi
# afterwards.
#   dpi_wine.sh DPI TEST_EXE
set -euo pipefail
dpi=$1 program=$2
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/tool_checks.sh"
require_tools wine wineserver Xvfb openbox

seconds=30 # Wine starts slowly
source "$here/../../tools/x11/x_session.sh"
open_scratch
end_also="wineserver -k"
wineserver -k 2>/dev/null || true
start_x_server
start_window_manager

log_pixels() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
        >"$scratch/reg.log" 2>&1 || fail "could not set LogPixels: $(cat "$scratch/reg.log")"
}
log_pixels "$dpi"
status=0
# Through the runner CTest uses, which passes the test's QT_* settings on (its fonts among them);
# QtTest writes to the debugger's output where it sees no console, so it is asked for stdout.
BISECTION_EXPECTED_RATIO=$(awk -v dpi="$dpi" 'BEGIN { print dpi / 96 }') \
    "$here/../../tools/wine-run.sh" "$program" -o -,txt || status=$?
log_pixels 96
exit "$status"
