# The tool checks of the scripts that drive the real program: a test that cannot run has not
# passed, so a missing tool fails it by name. Source it; it defines fail too.

fail() { echo "FAIL: $*" >&2; exit 1; }

# require_tools TOOL...: each TOOL is a command on PATH.
require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is not installed"
    done
}

# require_accessibility_bus: what brings up a session's accessibility bus, as a screen reader does.
require_accessibility_bus() {
    require_tools dbus-run-session dbus-send
    [ -x /usr/libexec/at-spi-bus-launcher ] ||
        fail "at-spi2-core (at-spi-bus-launcher) is not installed"
}
