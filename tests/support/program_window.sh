# The real program's window and its end, for the scripts that start it. Source it after
# x_session.sh; program_pid is the program's process, "$scratch/out.log" what it printed.

window_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1; }
found() { [ -n "$(window_named "$1")" ]; }
gone() { [ -z "$(window_named "$1")" ]; }
alive() { kill -0 "$program_pid" 2>/dev/null; }
ended() { ! alive; }
# has_focus [WINDOW]: the X input focus is on WINDOW (`window` unless given).
has_focus() { [ "$(xdotool getwindowfocus)" = "${1:-$window}" ]; }

# await_exit: waits (wait_for's bound) for the program to end and sets `status` to its exit code.
await_exit() {
    wait_for ended || fail "the program did not end"
    status=0
    wait "$program_pid" || status=$?
    program_pid=
}

# expect_exit STATUS: waits for the program to end and checks it ended with exit code STATUS,
# else shows what it printed ("$scratch/out.log", or the file `program_log` names).
expect_exit() {
    await_exit
    [ "$status" -eq "$1" ] ||
        fail "exit code $status, not $1; output: $(cat "${program_log:-$scratch/out.log}")"
}

# solve A B E: types A, B and E into their fields, each field's "." as `separator` (where set),
# and clicks "Числовой метод". Needs form_places.sh and `window`.
solve() {
    local field text
    for field in Edit1 Edit2 Edit3; do
        click_control "$window" "$field"
        text=$1
        shift
        xdotool type --delay 50 -- "${text//./${separator:-.}}"
    done
    click_control "$window" Button2
}

# draw_plot: clicks "график" and waits for Image1's frame on the screen; sets image_left and
# image_top to Image1's corner there, and leaves the screen in "$scratch/screen.png".
draw_plot() {
    click_control "$window" Button1
    read -r image_left image_top <<<"$(screen_corner Image1)"
    framed() {
        import -window root "$scratch/screen.png" &&
            [ "$(convert "$scratch/screen.png" -crop "1x1+$image_left+$image_top" \
                -format '%[hex:u]' info:)" = 000000 ]
    }
    wait_for framed || fail "no frame at Image1's top-left corner"
}
