#!/usr/bin/env bash
# The real program as a screen reader gets it: on its own Xvfb display and session bus, with
# Qt's accessibility bridge on, driven with xdotool and read through AT-SPI.
#   screen_reader_e2e.sh dot|comma BISECTION   (the cases: tests/e2e/screen_reader_view.py)
#   screen_reader_e2e.sh reach-SCALE BISECTION  the case reach under openbox, with
#                                               QT_SCREEN_SCALE_FACTORS=SCALE
# Fails when a tool it needs is missing: a test that cannot run has not passed.
set -euo pipefail
case_name=$1 program=$2
python=/usr/bin/python3
support="$(dirname "$0")/../support"

source "$support/tool_checks.sh"
require_tools Xvfb xdotool xmodmap xwininfo xprop
require_accessibility_bus
"$python" -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is not installed"

source "$support/../../tools/x11/x_session.sh"
open_scratch
start_x_server
if [[ $case_name == reach-* ]]; then
    start_window_manager
    export QT_SCREEN_SCALE_FACTORS=${case_name#reach-}
    case_name=reach
fi

# xdotool types a character the keymap lacks by binding it to a spare key for that one keystroke
# and unbinding it straight after; a program that fetches the changed map only once it is back
# finds no character on the key and loses the keystroke. The map holds "ё" from the start.
spare=$(xmodmap -pke | awk 'NF == 3 { code = $2 } END { print code }')
[ -n "$spare" ] || fail "no spare key code on the X server for ё"
xmodmap -e "keycode $spare = Cyrillic_io Cyrillic_IO"

# The accessibility bus keeps its socket under XDG_RUNTIME_DIR: one of our own, so that no
# other session's bus or registry is reached.
mkdir -m 700 "$scratch/runtime"
export XDG_RUNTIME_DIR="$scratch/runtime"
bash "$support/with_accessibility.sh" "$python" "$(dirname "$0")/screen_reader_view.py" \
    "$(realpath "$program")" "$case_name"
