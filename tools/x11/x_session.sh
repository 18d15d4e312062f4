# A private X server (and, when asked, a window manager) for the scripts that drive the real
# program. Source it after tool_checks.sh and call open_scratch, or set `scratch` (a folder it may
# write to) yourself. Sets xvfb_pid, wm_pid, DISPLAY.

# How many times the usual waits a program needs: four where it runs through an emulator, which
# BISECTION_EMULATOR names for a cross build.
patience=${patience:-$([ -n "${BISECTION_EMULATOR:-}" ] && echo 4 || echo 1)}

# Makes `scratch`, a folder of the script's own, and on exit ends what the script started: the
# program (program_pid), then the command in `end_also` where set (Wine's server), the window
# manager and the X server, and removes the folder.
open_scratch() {
    scratch=$(mktemp -d)
    xvfb_pid= wm_pid= program_pid=
    trap close_scratch EXIT
}
close_scratch() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "${end_also:-}" ] && { $end_also 2>/dev/null || true; }
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$scratch"
}

# Runs "$@" every 0.1 s until it succeeds, for at most `seconds` (20 unless set) × patience.
wait_for() {
    for _ in $(seq $((${seconds:-20} * 10 * ${patience:-1}))); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# start_x_server [XVFB_OPTION...]: Xvfb, with these options too, on DISPLAY. Xvfb picks a free
# display itself and reports its number, so parallel runs never collide. -noreset: a server that
# resets when its last client (a polling xdotool) leaves refuses the program's connection for
# that moment.
start_x_server() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset "$@" \
        3>"$scratch/display" 2>"$scratch/xvfb.log" &
    xvfb_pid=$!
    wait_for test -s "$scratch/display" || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
    export DISPLAY=":$(head -n1 "$scratch/display")"
}

start_window_manager() {
    require_tools openbox
    openbox >"$scratch/openbox.log" 2>&1 &
    wm_pid=$!
    wait_for sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
        fail "openbox did not start: $(cat "$scratch/openbox.log")"
}
