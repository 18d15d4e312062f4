#!/usr/bin/env bash
# Runs a program on a session bus of its own whose accessibility bus is up, as a screen reader
# brings it up, with Qt's accessibility bridge on: its accessibility events are then delivered.
#   with_accessibility.sh PROGRAM [ARGUMENTS...]
# Fails when a tool it needs is missing or the accessibility bus does not come up.
set -euo pipefail
source "$(dirname "$0")/tool_checks.sh"
if [ -z "${BISECTION_OWN_SESSION_BUS:-}" ]; then
    require_accessibility_bus
    exec env -u AT_SPI_BUS_ADDRESS -u DBUS_SESSION_BUS_ADDRESS BISECTION_OWN_SESSION_BUS=1 \
        timeout 100 dbus-run-session -- bash "$0" "$@"
fi
# Asking for its address starts the accessibility bus, and answers once it is up.
dbus-send --session --print-reply --reply-timeout=20000 --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress >/dev/null || fail "the accessibility bus did not come up"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$@"
