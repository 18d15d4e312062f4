# Choosing from the program's context menus and reading back what they put on the clipboard, for
# the scripts that drive the real program. Source it after x_session.sh, form_places.sh and
# program_window.sh, with `window` the program's window; fails through `fail`.

# The windows on the screen, one a line: a popup menu is one more, mapped over the program's.
mapped_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | sort; }

# choose_from_menu CONTROL ITEM: right-clicks CONTROL and, once its menu is drawn (more than its
# background and frame), picks the menu's ITEM-th item by key.
choose_from_menu() {
    local point downs menu
    point="$(control_centre "$1")"
    mapped_windows >"$scratch/windows"
    xdotool mousemove --window "$window" $point click 3
    opened() { menu=$(mapped_windows | comm -13 "$scratch/windows" - | head -n1) && [ -n "$menu" ]; }
    wait_for opened || fail "no menu on $1"
    drawn() { [ "$(import -window "$menu" -format '%k' info: 2>/dev/null)" -gt 2 ]; }
    wait_for drawn || fail "the menu on $1 was never drawn"
    downs=$(printf 'Down %.0s' $(seq "$2"))
    xdotool key $downs Return
    closed() { ! mapped_windows | grep -qx "$menu"; }
    wait_for closed || fail "the menu on $1 stayed open"
}

# clipboard TARGET: what the clipboard holds as TARGET.
clipboard() { xclip -selection clipboard -t "$1" -o 2>/dev/null; }

# copy_from_menu CONTROL ITEM TARGET: chooses the item and waits for the clipboard to hold, as
# TARGET, something other than what the last copy left in "$scratch/clip" (each case starts
# with an X server of its own, whose clipboard is empty), and leaves that there. No marker is
# put there first: Wine takes whatever another client puts on the X clipboard into its own, a
# moment later, and may put it over the program's copy.
copy_from_menu() {
    touch "$scratch/clip"
    mv "$scratch/clip" "$scratch/last-clip"
    choose_from_menu "$1" "$2"
    copied() { clipboard "$3" >"$scratch/clip" && ! cmp -s "$scratch/clip" "$scratch/last-clip"; }
    wait_for copied "$@" ||
        fail "nothing copied as $3 by item $2 of $1; the clipboard offers $(clipboard TARGETS | xargs)"
}

# expect_picture_copied TARGET FORMAT: after draw_plot, "Копировать график" puts on the clipboard,
# as TARGET, a picture in FORMAT (ImageMagick's name) of the 500 × 400 pixels Image1 shows, looked
# at until the screen shows the same twice running.
expect_picture_copied() {
    shown_twice() {
        import -window root "$scratch/screen.png"
        convert "$scratch/screen.png" -crop "500x400+$image_left+$image_top" +repage \
            "$scratch/shown.png"
        [ -f "$scratch/last.png" ] &&
            [ "$(compare -metric AE "$scratch/shown.png" "$scratch/last.png" null: 2>&1)" = 0 ] ||
            { cp "$scratch/shown.png" "$scratch/last.png"; false; }
    }
    wait_for shown_twice || fail "the plot on the screen never stood still"
    copy_from_menu Image1 1 "$1"
    cp "$scratch/clip" "$scratch/copied"
    [ "$(identify -format '%m %w×%h' "$scratch/copied")" = "$2 500×400" ] ||
        fail "the clipboard's picture: $(identify "$scratch/copied")"
    local changed
    changed=$(compare -metric AE "$scratch/copied" "$scratch/shown.png" null: 2>&1) || true
    [ "$changed" = 0 ] || fail "$changed pixels of the copy differ from Image1's on the screen"
}
