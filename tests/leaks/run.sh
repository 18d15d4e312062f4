#!/usr/bin/env bash
# One run of the real program under valgrind, on a private X server: start, an error answered
# OK, a solve, a plot, then an error answered Cancel, which ends the program. Fails when the
# program does not end with code 0 or valgrind finds a block that our own code lost (definitely
# or indirectly); what the system's libraries lose is suppressed (system.supp).
#   tests/leaks/run.sh [PROGRAM]      PROGRAM defaults to build/app/bisection, and the table of
#                                     the window's places (BISECTION_FORM_PLACES) to build's
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
program="$(realpath "${1:-$here/../../build/app/bisection}")"
export BISECTION_FORM_PLACES="${BISECTION_FORM_PLACES:-$here/../../build/form_places/form_places}"
source "$here/../support/tool_checks.sh"
if [ "${BISECTION_LEAKS_IN_SESSION:-}" != 1 ]; then
    require_tools valgrind dbus-run-session Xvfb xdotool
    # A session bus of its own, as on a desktop: without one Qt's accessibility bridge starts a
    # bus on the fly, forking the program, and what that fork leaves behind varies run to run.
    BISECTION_LEAKS_IN_SESSION=1 exec timeout 600 dbus-run-session -- "$0" "$program"
fi
seconds=60 # valgrind makes the program slow
source "$here/../../tools/x11/x_session.sh"
open_scratch
source "$here/../support/form_places.sh"
source "$here/../support/program_window.sh"
start_x_server
logs="$scratch/logs"
mkdir -m 700 "$scratch/runtime" "$logs"
# The program runs on that server, whatever platform the caller chose for its own tests.
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$scratch/runtime"

# Uninitialised-value tracking is off: xcb writes struct padding to the X server.
valgrind --leak-check=full --show-leak-kinds=definite,indirect --undef-value-errors=no \
    --errors-for-leak-kinds=definite,indirect --error-exitcode=99 --num-callers=40 \
    --suppressions="$here/system.supp" --log-file="$logs/valgrind.%p.log" "$program" &
program_pid=$!

focus() { timeout 20 xdotool windowfocus --sync "$@"; }
click() { click_control "$window" "$1"; }
box_title="$(basename "$program")"
answer_error_box() {
    local box
    wait_for found "$box_title" || fail "no error box titled $box_title"
    box="$(window_named "$box_title")"
    focus "$box" key "$1"
    [ "$1" = Escape ] || wait_for gone "$box_title" || fail "the error box stayed open"
}

wait_for found Form1 || fail "no window titled Form1"
window="$(window_named Form1)"
focus "$window"
click Button2 # "Числовой метод" with the fields empty
answer_error_box Return
focus "$window"
click Edit1
xdotool type 0
xdotool key Tab type 1
xdotool key Tab type 0.001
click Button2
click Button1 # "график"
click Edit1
xdotool key ctrl+a type abc
click Button2
answer_error_box Escape

# Valgrind makes the exit slow, but not this slow.
seconds=120 await_exit
if [ "$status" -ne 0 ]; then
    cat "$logs"/valgrind.*.log
    fail "leak run: exit code $status (99: valgrind found a leak or an error)"
fi
grep -h -A5 "LEAK SUMMARY" "$logs"/valgrind.*.log
echo "leak run: no leak of our own"
