#!/usr/bin/env bash
# What the program's menus put on the X11 clipboard, read back by other programs, the real
# program driven with xdotool on its own Xvfb display.
#   clipboard_e2e.sh steps-dot|steps-comma BISECTION PLAIN_STEPS
#       "Копировать шаги" on the result after 0, 1, 0.001 and after the widest interval, in a
#       "." and in a "," locale: each table read as a spreadsheet reads it
#       (steps_table_reader.py) against PLAIN_STEPS, the plain bisection's own iterations.
#   clipboard_e2e.sh picture BISECTION PLAIN_STEPS
#       after "график", "Копировать график" on Image1 offers image/png, whose pixels are those
#       Image1 shows on the screen.
# Fails when a tool it needs is missing: a test that cannot run has not passed.
set -euo pipefail
case_name=$1 program=$2 plain_steps=$3
emulator=(${BISECTION_EMULATOR:-})
here="$(dirname "$0")"

source "$here/../support/tool_checks.sh"
require_tools Xvfb xdotool xclip import convert compare python3
source "$here/../../tools/x11/x_session.sh"
open_scratch
source "$here/../support/form_places.sh"
source "$here/../support/program_window.sh"
source "$here/../support/clipboard.sh"
start_x_server

# Qt takes the locale from these variables' names, installed or not.
locale=C.UTF-8 separator=.
[ "$case_name" = steps-comma ] && locale=ru_RU.UTF-8 separator=,
LC_ALL=$locale LANG=$locale QT_QPA_PLATFORM=xcb "${emulator[@]}" "$program" \
    >"$scratch/out.log" 2>&1 &
program_pid=$!
wait_for found Form1 || fail "no window titled Form1; output: $(cat "$scratch/out.log")"
window=$(window_named Form1)

case $case_name in
    steps-dot | steps-comma)
        for interval in "0 1 0.001" "-1e308 1e308 0.001"; do
            read -r a b e <<<"$interval"
            solve "$a" "$b" "$e"
            "${emulator[@]}" "$plain_steps" "$a" "$b" "$e" >"$scratch/reference"
            copy_from_menu Label5 2 UTF8_STRING
            python3 "$here/steps_table_reader.py" "$scratch/clip" "$separator" \
                "$scratch/reference" || fail "the table for $interval: $(head -c 600 "$scratch/clip")"
        done
        [ "$(clipboard UTF8_STRING | wc -l)" -eq 1035 ] || fail "not 1035 lines for the widest"
        ;;
    picture)
        draw_plot
        expect_picture_copied image/png PNG
        ;;
    *)
        fail "unknown case $case_name"
        ;;
esac
kill -TERM "$program_pid"
expect_exit 0
echo "PASS: $case_name"
