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
if [ "${BISECTION_LEAKS_ON_XVFB:-}" != 1 ]; then
    source "$here/../support/tool_checks.sh"
    require_tools valgrind dbus-run-session xvfb-run xdotool
    # A session bus of its own, as on a desktop: without one Qt's accessibility bridge starts a
    # bus on the fly, forking the program, and what that fork leaves behind varies run to run.
    BISECTION_LEAKS_ON_XVFB=1 exec timeout 600 dbus-run-session -- \
        xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$program"
fi
scratch="$(mktemp -d)"
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
logs="$scratch/logs"
mkdir -m 700 "$scratch/runtime" "$logs"
# The program runs on that server, whatever platform the caller chose for its own tests.
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$scratch/runtime"
visible() { xdotool search --onlyvisible --name '' 2>/dev/null || true; }
others="$(visible | tr '\n' ' ')" # whatever the server shows of its own

# Uninitialised-value tracking is off: xcb writes struct padding to the X server.
valgrind --leak-check=full --show-leak-kinds=definite,indirect --undef-value-errors=no \
    --errors-for-leak-kinds=definite,indirect --error-exitcode=99 --num-callers=40 \
    --suppressions="$here/system.supp" --log-file="$logs/valgrind.%p.log" "$program" &
pid=$!

# Waits (up to a minute) for a newly shown window other than those given and prints it.
await_window() {
    for _ in $(seq 300); do
        for id in $(visible); do
            [[ " $others $* " == *" $id "* ]] || { echo "$id"; return; }
        done
        sleep 0.2
    done
    echo "no window appeared" >&2
    exit 1
}
# Waits (up to a minute) for the given window to be gone.
await_gone() {
    for _ in $(seq 300); do
        visible | grep -qx "$1" || return 0
        sleep 0.2
    done
    echo "window $1 is still shown after a minute" >&2
    exit 1
}
focus() { timeout 20 xdotool windowfocus --sync "$@"; }
source "$here/../support/form_places.sh"
click() { click_control "$form" "$1"; }
answer_error_box() {
    local box
    box="$(await_window "$form")"
    focus "$box" key "$1"
    [ "$1" = Escape ] || await_gone "$box"
}

form="$(await_window)"
focus "$form"
click Button2 # "Числовой метод" with the fields empty
answer_error_box Return
focus "$form"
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
for _ in $(seq 600); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
done
kill -0 "$pid" 2>/dev/null && { echo "leak run: the program still runs 2 minutes after Cancel" >&2; exit 1; }
status=0
wait "$pid" || status=$?
pid=
if [ "$status" -ne 0 ]; then
    cat "$logs"/valgrind.*.log
    echo "leak run failed: exit code $status (99: valgrind found a leak or an error)" >&2
    exit 1
fi
grep -h -A5 "LEAK SUMMARY" "$logs"/valgrind.*.log
echo "leak run: no leak of our own"
