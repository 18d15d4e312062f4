#!/usr/bin/env bash
# Runs a program on a session bus of its own whose accessibility bus is up, as a screen reader
# brings it up, with Qt's accessibility bridge on: its accessibility events are then delivered.
#   with_accessibility.sh PROGRAM [ARGUMENTS...]
# Fails when a tool it needs is missing: a test that cannot run has not passed.
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
if [ -z "${BISECTION_OWN_SESSION_BUS:-}" ]; then
    command -v dbus-run-session >/dev/null || fail "dbus-run-session is not installed"
    [ -x /usr/libexec/at-spi-bus-launcher ] || fail "at-spi2-core is not installed"
    exec env -u AT_SPI_BUS_ADDRESS BISECTION_OWN_SESSION_BUS=1 \
        timeout 100 dbus-run-session -- bash "$0" "$@"
fi
dbus-send --session --print-reply --reply-timeout=20000 --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress >/dev/null
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$@"
