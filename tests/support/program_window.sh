# The real program's window and its end, for the scripts that start it. Source it after
# x_session.sh; program_pid is the program's process, "$scratch/out.log" what it printed.

window_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1; }
found() { [ -n "$(window_named "$1")" ]; }
gone() { [ -z "$(window_named "$1")" ]; }
alive() { kill -0 "$program_pid" 2>/dev/null; }

# Waits (wait_for's bound) for the program to end and checks it ended with exit code 0.
expect_exit_zero() {
    wait_for sh -c "! kill -0 $program_pid 2>/dev/null" || fail "the program did not end"
    local status=0
    wait "$program_pid" || status=$?
    program_pid=
    [ "$status" -eq 0 ] || fail "exit code $status; output: $(cat "$scratch/out.log")"
}
