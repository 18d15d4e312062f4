#!/usr/bin/env bash
# Drives the real program on its own Xvfb display, as a user would.
#   window_e2e.sh error-box-escape BISECTION CLOSE_WINDOW
#       the window's client geometry; "Числовой метод" with empty fields opens the error box,
#       found by its title; Esc ends the program with exit code 0.
#   window_e2e.sh close-window BISECTION CLOSE_WINDOW
#       the window carries the icon in every size (resources/icons/sizes) once it is shown;
#       asking it to close, as a window manager would, ends it with exit code 0.
#   window_e2e.sh plot BISECTION CLOSE_WINDOW
#       "график" puts the plot on screen at Image1's place: its frame, its axes, and the curve
#       crossing the horizontal axis at column 293.
#   window_e2e.sh error-box-ok BISECTION CLOSE_WINDOW
#       with no window manager (Xvfb has none), OK on the error box gives the keyboard back to
#       the window: Enter then clicks "Числовой метод" again, which kept the focus.
#   window_e2e.sh linked BISECTION CLOSE_WINDOW
#       started through a link "my.solver.bin", the error box is titled "my.solver" and the
#       window's class is "my.solver".
#   window_e2e.sh sigterm BISECTION CLOSE_WINDOW
#       SIGTERM ends the program through its normal exit, with exit code 0.
#   window_e2e.sh window-manager BISECTION CLOSE_WINDOW
#       under openbox, as on a desktop: the client area where it was designed, the frame outside
#       it; OK gives the focus back to "Числовой метод"; closing the box ends with exit code 0.
#   window_e2e.sh in-view-SCALE BISECTION CLOSE_WINDOW
#       under openbox with QT_SCREEN_SCALE_FACTORS=SCALE on the 1280 x 1024 screen: the window,
#       frame included, on screen, moved the least that brings it there, or where it was designed
#       larger than the screen, made as large at most, its frame's top-left corner at the
#       screen's; at 1 where it was designed. (Its controls within reach then: the screen
#       reader's reach cases, tests/e2e/screen_reader_e2e.sh.)
# Fails when Xvfb, xdotool, xwininfo, xprop or ImageMagick is missing: a test that cannot run
# has not passed.
set -euo pipefail
case_name=$1 program=$2 close_window=$3
# A cross build's programs run through the emulator named here.
emulator=(${BISECTION_EMULATOR:-})

source "$(dirname "$0")/../support/tool_checks.sh"
require_tools Xvfb xdotool xwininfo xprop import convert

source "$(dirname "$0")/../../tools/x11/x_session.sh"
open_scratch
source "$(dirname "$0")/../support/form_places.sh"
source "$(dirname "$0")/../support/program_window.sh"
start_x_server
case $case_name in
    window-manager) start_window_manager ;;
    in-view-*)
        start_window_manager
        export QT_SCREEN_SCALE_FACTORS=${case_name#in-view-}
        ;;
esac

if [ "$case_name" = linked ]; then
    ln -s "$(realpath "$program")" "$scratch/my.solver.bin"
    program="$scratch/my.solver.bin"
fi

QT_QPA_PLATFORM=xcb "${emulator[@]}" "$program" >"$scratch/out.log" 2>&1 &
program_pid=$!

wait_for found Form1 || fail "no window titled Form1; output: $(cat "$scratch/out.log")"
window=$(window_named Form1)

# open_error_box: clicks "Числовой метод" with the fields empty, waits for the error box, titled
# after the name the program was started by, and gives it the focus.
open_error_box() {
    click_control "$window" Button2
    wait_for_box
}
box_title=$(basename "$program")
box_title=${box_title%.*}
wait_for_box() {
    wait_for found "$box_title" || fail "no error box titled $box_title"
    timeout 20 xdotool windowfocus --sync "$(window_named "$box_title")"
}

case $case_name in
    error-box-ok)
        open_error_box
        xdotool key Return
        wait_for gone "$box_title" ||
            fail "OK left the box open"
        wait_for has_focus || fail "after OK the focus is on $(xdotool getwindowfocus), not the window"
        xdotool key Return
        wait_for_box
        xdotool key Escape
        expect_exit 0
        ;;
    linked)
        class=$(xprop -id "$window" WM_CLASS)
        [ "$class" = 'WM_CLASS(STRING) = "my.solver.bin", "my.solver"' ] ||
            fail "the window's class is not my.solver: $class"
        open_error_box
        xdotool key Escape
        expect_exit 0
        ;;
    window-manager)
        framed() { xprop -id "$window" _NET_FRAME_EXTENTS | grep -q '= [1-9]'; }
        wait_for framed || fail "openbox put no frame around the window"
        expect_form_geometry "$window"
        wait_for has_focus || fail "openbox did not give the window the focus"
        open_error_box
        xdotool key Return
        wait_for gone "$box_title" ||
            fail "OK left the box open"
        wait_for has_focus || fail "after OK the focus is on $(xdotool getwindowfocus), not the window"
        xdotool key Return # "Числовой метод" kept the focus
        wait_for_box
        "${emulator[@]}" "$close_window" "$(window_named "$box_title")"
        expect_exit 0
        ;;
    in-view-*)
        # The client area's designed place and size, in device pixels.
        read -r designed_x designed_y designed_width designed_height \
            <<<"$(awk -v s="${case_name#in-view-}" -v place="$(form_place Form1)" 'BEGIN {
                split(place, p, " "); for (i = 1; i <= 4; i++) printf "%d ", p[i] * s + 0.5 }')"
        # in_view: the frame where it should be, or else frame_report says where it is: at 1 where
        # designed; always on the screen (Qt places it in logical pixels, so at a fractional scale
        # it may reach 1 past the far edge); where it was designed larger, at the corner.
        in_view() {
            local left right top bottom geometry x y width height
            read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS |
                sed -n 's/.*= //; s/,//gp')
            [ -n "$bottom" ] || return 1
            geometry=$(xwininfo -id "$window")
            value() { sed -n "s/^ *$1: *//p" <<<"$geometry"; }
            x=$(($(value 'Absolute upper-left X') - left))
            y=$(($(value 'Absolute upper-left Y') - top))
            width=$(($(value Width) + left + right))
            height=$(($(value Height) + top + bottom))
            frame_report="${width}x$height at ($x, $y)"
            for axis in "$x $width $((designed_x - left)) $((designed_width + left + right)) 1280" \
                        "$y $height $((designed_y - top)) $((designed_height + top + bottom)) 1024"; do
                read -r start length wanted designed screen <<<"$axis"
                [ "$start" -ge 0 ] && [ $((start + length)) -le $((screen + 1)) ] || return 1
                if [ "${case_name#in-view-}" = 1 ]; then
                    [ "$start" -eq "$wanted" ] || return 1
                elif [ "$designed" -gt "$screen" ]; then
                    [ "$start" -eq 0 ] || return 1
                fi
            done
        }
        wait_for in_view || { in_view || cat "$scratch/out.log"; fail "the frame, $frame_report, is not kept in view"; }
        "${emulator[@]}" "$close_window" "$window"
        expect_exit 0
        ;;
    sigterm)
        kill -TERM "$program_pid"
        expect_exit 0
        ;;
    error-box-escape)
        expect_form_geometry "$window"
        open_error_box
        xdotool key Escape
        expect_exit 0
        ;;
    close-window)
        # _NET_WM_ICON lists width, height and the pixels of each image in turn.
        shown=$(xprop -id "$window" -notype 32c _NET_WM_ICON | sed 's/^[^=]*=//' | tr -d ' ' |
            tr ',' '\n' | awk 'skip > 0 { skip--; next } w == "" { w = $1; next }
                { printf "%s ", w; skip = w * $1; w = "" }')
        sizes=$(grep -v '^#' "$(dirname "$0")/../../resources/icons/sizes" | xargs)
        [ "$shown" = "$sizes " ] || fail "the window's icon sizes are '$shown', not '$sizes'"
        "${emulator[@]}" "$close_window" "$window"
        expect_exit 0
        ;;
    plot)
        click_control "$window" Button1 # "график"
        corner="$(screen_corner Image1)"
        read -r image_left image_top <<<"$corner"
        colour_at() { # Image1's pixel (column, row)
            convert "$scratch/screen.png" -crop "1x1+$((image_left + $1))+$((image_top + $2))" \
                +repage -format '%[hex:u]' info:
        }
        shows() { import -window root "$scratch/screen.png" && [ "$(colour_at 0 0)" = 000000 ]; }
        wait_for shows || fail "no frame at Image1's top-left corner"
        for expected in "0 0 000000" "499 399 000000" "499 0 000000" "0 399 000000" \
                        "1 1 FFFFFF" "30 200 000000" "30 199 FFFFFF" "250 30 000000" \
                        "249 30 FFFFFF" "292 201 000000" "293 201 FFFFFF" "293 199 FFFFFF" \
                        "294 199 000000" "350 116 000000"; do
            read -r column row colour <<<"$expected"
            actual=$(colour_at "$column" "$row")
            [ "$actual" = "$colour" ] || fail "Image1 ($column, $row) is $actual, not $colour"
        done
        "${emulator[@]}" "$close_window" "$window"
        expect_exit 0
        ;;
    *)
        fail "unknown case $case_name"
        ;;
esac
echo "PASS: $case_name"
