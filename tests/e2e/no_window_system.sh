#!/usr/bin/env bash
# The real program started where it can have no window: with no DISPLAY, with a display no
# server answers, with a platform Qt does not have. Each time it must say why on one line of
# stderr and exit with code 1, not abort.
#   no_window_system.sh BISECTION
set -euo pipefail
program=$1
# A cross build's programs run through the emulator named here.
emulator=(${BISECTION_EMULATOR:-})

fail() { echo "FAIL: $*" >&2; exit 1; }

# A display number no X server listens on, neither on a socket file nor an abstract one.
free_display() {
    local n
    for ((n = 60000; n < 60100; n++)); do
        [ -e "/tmp/.X11-unix/X$n" ] || grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix ||
            { echo "$n"; return; }
    done
    fail "no free display number"
}
display=":$(free_display)"

# expect DESCRIPTION STDERR ENV...: the program run with `env ENV` ends with code 1 and prints STDERR.
expect() {
    local description=$1 expected=$2 status=0
    shift 2
    local output
    output=$(timeout 60 env "$@" "${emulator[@]}" "$program" 2>&1 >/dev/null) || status=$?
    [ "$status" -eq 1 ] || fail "$description: exit code $status, not 1; stderr: $output"
    [ "$output" = "$expected" ] || fail "$description: stderr is '$output', not '$expected'"
    echo "PASS: $description"
}

expect "no DISPLAY" 'bisection: cannot open display: DISPLAY is not set' \
    -u DISPLAY QT_QPA_PLATFORM=xcb
expect "no server on $display" "bisection: cannot open display \"$display\"" \
    DISPLAY="$display" QT_QPA_PLATFORM=xcb
expect "no server, by default" "bisection: cannot open display \"$display\"" \
    -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE DISPLAY="$display"
expect "unknown platform" 'bisection: no window system platform "nonesuch"' \
    QT_QPA_PLATFORM=nonesuch
expect "none of a list" "bisection: no window system platform \"nonesuch\"; cannot open display \"$display\"" \
    DISPLAY="$display" 'QT_QPA_PLATFORM=nonesuch;xcb'
# Names as Qt reads them: options after ":" dropped, empty parts skipped.
expect "options" "bisection: cannot open display \"$display\"" \
    DISPLAY="$display" 'QT_QPA_PLATFORM=XCB:foo=1'
expect "empty name before options" 'bisection: no window system platform "nonesuch"' \
    'QT_QPA_PLATFORM=:nonesuch:foo'
expect "no name at all" 'bisection: QT_QPA_PLATFORM ";:" names no window system platform' \
    'QT_QPA_PLATFORM=;:'
