# Where the controls of the main window lie, read from its description, for the scripts that
# drive the real program with the mouse. Source it; each function prints numbers in pixels.
form_description="$(dirname "${BASH_SOURCE[0]}")/../../resources/forms/TFORM1.ui"

# control_rect NAME: "x y width height" of the control NAME within the window's client area.
control_rect() {
    awk -v name="$1" '
        $0 ~ "<widget .*name=\"" name "\"" { inside = 1 }
        inside && /<(x|y|width|height)>/ {
            gsub(/<[^>]*>|[[:space:]]/, "")
            rect = rect (rect == "" ? "" : " ") $0
        }
        inside && /<\/rect>/ { print rect; found = 1; exit }
        END { if (!found) { print "no control " name " in " FILENAME > "/dev/stderr"; exit 1 } }
    ' "$form_description"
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
    awk '
        /<property name="(Left|Top)">/ { wanted = 1; next }
        wanted && /<number>/ { gsub(/<[^>]*>|[[:space:]]/, ""); origin = origin " " $0; wanted = 0 }
        END {
            if (split(origin, both) != 2) { print "no Left and Top in " FILENAME > "/dev/stderr"; exit 1 }
            print substr(origin, 2)
        }
    ' "$form_description"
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
