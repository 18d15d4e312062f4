#!/usr/bin/env bash
# Drives the real Windows program under Wine on its own Xvfb display with the openbox window
# manager (with none, Wine gives a new box no input focus), as a user would.
#   window_wine.sh CASE BISECTION_EXE PLAIN_STEPS_EXE
#   solve                     the window "Form1" with its client area at its place and size;
#                             0, 1 and 0.001 typed into the fields and "Числовой метод" pressed
#                             write a result beside "X=" that reaches past "Label5".
#   error-box-ok-click        "Числовой метод" with empty fields opens the error box titled
#   error-box-ok-enter        "bisection"; OK (clicked, Enter, or Alt+O) returns to the window
#   error-box-ok-accelerator  as it was, and the program goes on.
#   error-box-escape          Esc, or Cancel clicked, in the error box ends the program with exit
#   error-box-cancel          code 0.
#   close-window              closing the window (Alt+F4 to the window manager): exit code 0.
#   plot                      "график" shows, beyond the label boxes, the picture of the Linux
#                             build (tests/plot/reference/function_plot.png) at Image1's place.
#   steps-dot, steps-comma    "Копировать шаги" after 0, 1, 0.001 in a "." and a "," locale puts
#                             on the X11 clipboard the table a spreadsheet reads as numbers
#                             (tests/e2e/steps_table_reader.py): the steps of PLAIN_STEPS_EXE.
#   picture                   after "график", "Копировать график" puts on the X11 clipboard the
#                             pixels Image1 shows (as Windows' bitmap, image/bmp).
# Uses the Wine prefix in WINEPREFIX; fails when a tool is missing.
set -euo pipefail
case_name=$1 program=$2 plain_steps=$3
here="$(cd "$(dirname "$0")" && pwd)"
reference="$here/../plot/reference/function_plot.png"

source "$here/../support/tool_checks.sh"
require_tools wine wineserver Xvfb openbox xdotool xwininfo xprop import convert compare xclip \
    python3

seconds=30 # Wine starts slowly
source "$here/../../tools/x11/x_session.sh"
open_scratch
# The next case starts its own Wine session on its own display.
end_also="wineserver -k"
source "$here/../support/form_places.sh"
source "$here/../support/program_window.sh"
source "$here/../support/clipboard.sh"

wineserver -k 2>/dev/null || true
start_x_server
start_window_manager

separator=.
if [ "$case_name" = steps-comma ]; then
    # A "," locale as a Windows user sets one, in the regional settings: the separators of
    # de-DE, taken back when the case ends, as the next case shares the prefix.
    separator=,
    international='HKCU\Control Panel\International'
    wine reg add "$international" /v sDecimal /d , /f >/dev/null 2>&1
    wine reg add "$international" /v sThousand /d . /f >/dev/null 2>&1
    end_wine() {
        wine reg delete "$international" /v sDecimal /f >/dev/null 2>&1
        wine reg delete "$international" /v sThousand /f >/dev/null 2>&1
        wineserver -k
    }
    end_also=end_wine
fi

wine "$program" >"$scratch/out.log" 2>&1 &
program_pid=$!

wait_for found Form1 || fail "no window titled Form1; output: $(cat "$scratch/out.log")"
window=$(window_named Form1)

read -r form_left form_top form_width form_height <<<"$(form_place Form1)"
# snapshot FILE: the window's client area as on screen.
snapshot() {
    import -window root "$scratch/screen.png"
    convert "$scratch/screen.png" -crop "${form_width}x$form_height+$form_left+$form_top" +repage "$1"
}
# without_buttons FILE: FILE with both buttons painted over, as their focus and hover marks may
# move between two looks at the window.
without_buttons() {
    local name x y width height draw=()
    for name in Button1 Button2; do
        read -r x y width height <<<"$(control_rect "$name")"
        draw+=(-draw "rectangle $x,$y $((x + width - 1)),$((y + height - 1))")
    done
    convert "$1" -fill '#808080' "${draw[@]}" "$1"
}
# darkest X Y WIDTH HEIGHT: the darkest grey level (0..1) in that part of the client area.
darkest() {
    snapshot "$scratch/client.png"
    convert "$scratch/client.png" -crop "$3x$4+$1+$2" +repage -colorspace gray \
        -format '%[fx:minima]' info:
}
# differing A B: how many pixels differ between two pictures of the same size.
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

box_title="$(basename "$program")"
box_title="${box_title%.*}"
open_error_box() {
    click_control "$window" Button2 # "Числовой метод", with the fields empty
    wait_for found "$box_title" || fail "no error box titled $box_title"
    box=$(window_named "$box_title")
    timeout 20 xdotool windowfocus --sync "$box"
}
# click_box_button OK|Cancel: clicks that button of the error box, found in the box's picture
# (box_buttons.py) once it shows two: OK the first, Cancel the second, as Windows orders them.
click_box_button() {
    local places=()
    two_buttons() {
        import -window "$box" "$scratch/box.png" &&
            mapfile -t places < <(python3 "$here/box_buttons.py" "$scratch/box.png") &&
            [ "${#places[@]}" -eq 2 ]
    }
    wait_for two_buttons || fail "the box shows ${#places[@]} buttons, not 2"
    local place=${places[0]}
    [ "$1" = Cancel ] && place=${places[1]}
    xdotool mousemove --window "$box" $place click 1
}
# close_window: Alt+F4 to the active window, which the window manager turns into a close request.
close_window() {
    timeout 20 xdotool windowactivate --sync "$(window_named Form1)"
    xdotool key alt+F4
}

case $case_name in
    solve)
        expect_form_geometry "$window"
        # Past the end of "Label5", up to the window's right edge.
        read -r label_x label_y label_width label_height <<<"$(control_rect Label5)"
        past_label=("$((label_x + label_width + 4))" "$label_y" \
                    "$((form_width - label_x - label_width - 4))" "$label_height")
        [ "$(darkest "${past_label[@]}")" \> 0.5 ] || fail "text past Label5 before the solve"
        solve 0 1 0.001
        result_shown() { [ "$(darkest "${past_label[@]}")" \< 0.5 ]; }
        wait_for result_shown || fail "no result beside X= after the solve"
        alive || fail "the program ended"
        close_window
        expect_exit 0
        ;;
    error-box-ok-*)
        snapshot "$scratch/before.png"
        open_error_box
        case $case_name in
            error-box-ok-click) click_box_button OK ;;
            error-box-ok-enter) xdotool key Return ;;
            error-box-ok-accelerator) xdotool key alt+o ;;
        esac
        wait_for gone "$box_title" || fail "the error box stayed open"
        alive || fail "the program ended"
        without_buttons "$scratch/before.png"
        # The window repaints where the box was once it is gone: looked at until it is whole.
        as_before() {
            snapshot "$scratch/after.png"
            without_buttons "$scratch/after.png"
            changed=$(differing "$scratch/before.png" "$scratch/after.png")
            [ "$changed" = 0 ]
        }
        wait_for as_before || fail "$changed pixels of the window changed"
        close_window
        expect_exit 0
        ;;
    error-box-escape)
        open_error_box
        xdotool key Escape
        expect_exit 0
        ;;
    error-box-cancel)
        open_error_box
        click_box_button Cancel
        expect_exit 0
        ;;
    close-window)
        close_window
        expect_exit 0
        ;;
    plot)
        draw_plot
        # The reference's grey boxes, where the label glyphs lie, are left out of the comparison.
        convert "$reference" -fill black +opaque '#808080' -fill white -opaque '#808080' \
            "$scratch/labels.png"
        # The frame may reach the screen before the rest of the picture: looked at until whole.
        as_reference() {
            import -window root "$scratch/screen.png"
            convert "$scratch/screen.png" -crop "500x400+$image_left+$image_top" +repage \
                "$scratch/plot.png"
            convert "$scratch/plot.png" "$reference" "$scratch/labels.png" -composite \
                "$scratch/compared.png"
            changed=$(differing "$scratch/compared.png" "$reference")
            [ "$changed" = 0 ]
        }
        wait_for as_reference || fail "$changed pixels differ from the reference picture"
        close_window
        expect_exit 0
        ;;
    steps-dot | steps-comma)
        solve 0 1 0.001
        wine "$plain_steps" 0 1 0.001 | tr -d '\r' >"$scratch/reference"
        copy_from_menu Label5 2 UTF8_STRING
        tr -d '\r' <"$scratch/clip" >"$scratch/table"
        python3 "$here/../e2e/steps_table_reader.py" "$scratch/table" "$separator" \
            "$scratch/reference" || fail "the table as copied: $(cat "$scratch/table")"
        [ "$(wc -l <"$scratch/table")" -eq 10 ] || fail "not 10 lines: $(cat "$scratch/table")"
        close_window
        expect_exit 0
        ;;
    picture)
        draw_plot
        # Windows' own picture on its clipboard is a device-independent bitmap, which Wine offers
        # X11 as image/bmp; its image/png, made from that on request, it fails to deliver.
        expect_picture_copied image/bmp BMP3
        close_window
        expect_exit 0
        ;;
    *)
        fail "unknown case $case_name"
        ;;
esac
echo "PASS: $case_name"
