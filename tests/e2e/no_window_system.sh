#!/usr/bin/env bash
# The real program started where it can have no window: with no DISPLAY, with a display no
# server answers or one that refuses it, with a platform Qt does not have, one that finds no
# device or one that makes no window for widgets. Each time it must say why on one line of
# stderr, in Qt's words, and exit with code 1, not abort.
#   no_window_system.sh BISECTION
set -euo pipefail
program=$1
# A cross build's programs run through the emulator named here.
emulator=(${BISECTION_EMULATOR:-})

source "$(dirname "$0")/../support/tool_checks.sh"
source "$(dirname "$0")/../../tools/x11/x_session.sh"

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

expect "no DISPLAY" 'bisection: could not connect to display' -u DISPLAY QT_QPA_PLATFORM=xcb
expect "no server on $display" "bisection: could not connect to display $display" \
    DISPLAY="$display" QT_QPA_PLATFORM=xcb
expect "no server, by default" "bisection: could not connect to display $display" \
    -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE DISPLAY="$display"
expect "unknown platform" 'bisection: Could not find the Qt platform plugin "nonesuch" in ""' \
    QT_QPA_PLATFORM=nonesuch
expect "none of a list" "bisection: Could not find the Qt platform plugin \"nonesuch\" in \"\"; could not connect to display $display" \
    DISPLAY="$display" 'QT_QPA_PLATFORM=nonesuch;xcb'
# Names as Qt reads them: options after ":" dropped, empty parts skipped.
expect "options" "bisection: could not connect to display $display" \
    DISPLAY="$display" 'QT_QPA_PLATFORM=XCB:foo=1'
expect "empty name before options" 'bisection: Could not find the Qt platform plugin "nonesuch" in ""' \
    'QT_QPA_PLATFORM=:nonesuch:foo'
expect "no name at all" 'bisection: This application failed to start because no Qt platform plugin could be initialized. Reinstalling the application may fix this problem.' \
    'QT_QPA_PLATFORM=;:'
# Platforms that start without a window system and then find no device, each told of one that
# cannot be there, so that a machine with a screen of its own fails alike.
expect "eglfs without a device" 'bisection: Could not open DRM device' \
    -u DISPLAY QT_QPA_PLATFORM=eglfs QT_QPA_EGLFS_INTEGRATION=eglfs_kms \
    QT_QPA_EGLFS_KMS_CONFIG="$(dirname "$0")/no_drm_device.json"
expect "linuxfb without a device" 'bisection: Cannot create window: no screens available' \
    QT_QPA_PLATFORM=linuxfb:fb=/nonexistent/fb0
expect "minimalegl without EGL" 'bisection: EGL error' \
    -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=minimalegl __EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent.json
# A platform that starts but can make no window for widgets, saying so in a plain warning.
expect "vkkhrdisplay" 'bisection: vkkhrdisplay platform plugin only supports QWindow with surfaceType == VulkanSurface' \
    -u DISPLAY QT_QPA_PLATFORM=vkkhrdisplay

# A server that admits only the holders of its cookie, which the program is not: Xlib's reason
# and Qt's make the one line.
require_tools Xvfb xauth
open_scratch
xauth -f "$scratch/cookie" add :0 . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')" 2>/dev/null
start_x_server -auth "$scratch/cookie"
refusing=$DISPLAY
expect "a server that refuses it" \
    "bisection: Authorization required, but no authorization protocol specified; could not connect to display $refusing" \
    DISPLAY="$refusing" XAUTHORITY=/nonexistent QT_QPA_PLATFORM=xcb
