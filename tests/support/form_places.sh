# Where the controls of the main window lie, for the scripts that drive the real program with the
# mouse: read from the table the build writes from the window's description (cmake/form_places.cmake),
# named by BISECTION_FORM_PLACES. Source it; each function prints numbers in pixels.
form_places="${BISECTION_FORM_PLACES:?names the table of the window places the build writes}"

# form_place NAME: "x y width height" of NAME's line in the table.
form_place() {
    awk -v name="$1" '
        $1 == name { print $2, $3, $4, $5; found = 1; exit }
        END { if (!found) { print "no control " name " in " FILENAME > "/dev/stderr"; exit 1 } }
    ' "$form_places"
}

# control_rect NAME: "x y width height" of the control NAME within the window's client area.
control_rect() {
    form_place "$1"
}

# control_centre NAME: "x y" of the middle of the control NAME within the client area.
control_centre() {
    local rect x y width height
    rect="$(control_rect "$1")" || return 1
    read -r x y width height <<<"$rect"
    echo "$((x + width / 2)) $((y + height / 2))"
}

# form_origin: "left top", the screen position of the window's client area.
form_origin() {
    local rect x y
    rect="$(form_place Form1)" || return 1
    read -r x y _ <<<"$rect"
    echo "$x $y"
}

# form_size: "width height" of the window's client area.
form_size() {
    local rect width height
    rect="$(form_place Form1)" || return 1
    read -r _ _ width height <<<"$rect"
    echo "$width $height"
}

# screen_corner NAME: "x y" of the top-left corner of the control NAME on the screen.
screen_corner() {
    local origin rect left top x y
    origin="$(form_origin)" || return 1
    rect="$(control_rect "$1")" || return 1
    read -r left top <<<"$origin"
    read -r x y _ <<<"$rect"
    echo "$((left + x)) $((top + y))"
}

# click_control WINDOW NAME: clicks the middle of the control NAME in the X window WINDOW.
click_control() {
    local point
    point="$(control_centre "$2")" || return 1
    xdotool mousemove --window "$1" $point click 1
}

# expect_form_geometry WINDOW: fails (with the script's `fail`) unless the client area of the X
# window WINDOW has the window's place and size.
expect_form_geometry() {
    local geometry expected left top width height
    read -r left top width height <<<"$(form_place Form1)"
    geometry=$(xwininfo -id "$1")
    for expected in "Absolute upper-left X:  $left" "Absolute upper-left Y:  $top" \
                    "Width: $width" "Height: $height"; do
        grep -qF "$expected" <<<"$geometry" || fail "geometry lacks '$expected': $geometry"
    done
}
