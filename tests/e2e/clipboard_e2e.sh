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
source "$here/../support/x_session.sh"
open_scratch
source "$here/../support/form_places.sh"
source "$here/../support/program_window.sh"
start_x_server

# Qt takes the locale from these variables' names, installed or not.
locale=C.UTF-8 separator=.
[ "$case_name" = steps-comma ] && locale=ru_RU.UTF-8 separator=,
LC_ALL=$locale LANG=$locale QT_QPA_PLATFORM=xcb "${emulator[@]}" "$program" \
    >"$scratch/out.log" 2>&1 &
program_pid=$!
wait_for found Form1 || fail "no window titled Form1; output: $(cat "$scratch/out.log")"
window=$(window_named Form1)

# A popup menu is a window of its own, mapped over the main one.
menu_open() { [ "$(xdotool search --onlyvisible --class bisection 2>/dev/null | wc -l)" -gt 1 ]; }
menu_closed() { ! menu_open; }

# choose_from_menu CONTROL ITEM: right-clicks CONTROL and picks its menu's ITEM-th item by key.
choose_from_menu() {
    local point downs
    point="$(control_centre "$1")"
    xdotool mousemove --window "$window" $point click 3
    wait_for menu_open || fail "no menu on $1"
    downs=$(printf 'Down %.0s' $(seq "$2"))
    xdotool key $downs Return
    wait_for menu_closed || fail "the menu on $1 stayed open"
}

# clipboard TARGET: what the clipboard holds as TARGET, once it holds that.
clipboard() { xclip -selection clipboard -t "$1" -o 2>/dev/null; }
clipboard_changed() { clipboard "$1" >"$scratch/clip" && ! cmp -s "$scratch/clip" "$scratch/before"; }

solve() {
    local field text
    for field in Edit1 Edit2 Edit3; do
        click_control "$window" "$field"
        text=$1
        shift
        xdotool type -- "${text//./$separator}"
    done
    click_control "$window" Button2
}

case $case_name in
    steps-dot | steps-comma)
        for interval in "0 1 0.001" "-1e308 1e308 0.001"; do
            read -r a b e <<<"$interval"
            echo "before" | xclip -selection clipboard
            echo "before" >"$scratch/before"
            solve "$a" "$b" "$e"
            "${emulator[@]}" "$plain_steps" "$a" "$b" "$e" >"$scratch/reference"
            choose_from_menu Label5 2
            wait_for clipboard_changed UTF8_STRING || fail "nothing copied for $interval"
            python3 "$here/steps_table_reader.py" "$scratch/clip" "$separator" \
                "$scratch/reference" || fail "the table for $interval, as copied: $(head -c 600 "$scratch/clip")"
        done
        [ "$(clipboard UTF8_STRING | wc -l)" -eq 1035 ] || fail "not 1035 lines for the widest"
        ;;
    picture)
        click_control "$window" Button1 # "график"
        read -r image_left image_top <<<"$(screen_corner Image1)"
        plotted() {
            import -window root "$scratch/screen.png" &&
                [ "$(convert "$scratch/screen.png" -crop "1x1+$image_left+$image_top" \
                    -format '%[hex:u]' info:)" = 000000 ]
        }
        wait_for plotted || fail "no plot on the screen"
        : >"$scratch/before"
        choose_from_menu Image1 1
        wait_for clipboard_changed image/png || fail "no image/png on the clipboard"
        cp "$scratch/clip" "$scratch/copied.png"
        [ "$(identify -format '%m %w×%h' "$scratch/copied.png")" = "PNG 500×400" ] ||
            fail "the clipboard's picture: $(identify "$scratch/copied.png")"
        convert "$scratch/screen.png" -crop "500x400+$image_left+$image_top" +repage \
            "$scratch/shown.png"
        differing=$(compare -metric AE "$scratch/copied.png" "$scratch/shown.png" null: 2>&1) || true
        [ "$differing" = 0 ] || fail "$differing pixels differ from Image1's on the screen"
        ;;
    *)
        fail "unknown case $case_name"
        ;;
esac
kill -TERM "$program_pid"
expect_exit_zero
echo "PASS: $case_name"
