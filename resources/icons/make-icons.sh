#!/usr/bin/env bash
# Draws the application icon: a rising cubic-like curve crossing the x axis, the bracket [a, b]
# around the crossing and the midpoint marked as a dot. Writes mainicon-N.png (RGBA) for each size
# listed in sizes or windows-sizes, and bisection.ico holding those of windows-sizes (the 256 px
# image PNG-compressed).
# Needs ImageMagick 6 (convert) and icoutils (icotool). Run it after changing the design and commit
# its output.
set -euo pipefail
cd "$(dirname "$0")"

# The design lives on a 256 x 256 grid and every size scales it. The axis and the bracket are
# rectangles on whole pixels, at least one pixel thick, so they stay sharp at 16 px.
scaled() {  # grid value times size/256, rounded to a whole pixel
    awk -v v="$1" -v n="$2" 'BEGIN { printf "%d", int(v * n / 256 + 0.5) }'
}
thickness() {  # grid thickness scaled, never below one pixel
    awk -v v="$1" -v n="$2" 'BEGIN { t = int(v * n / 256 + 0.5); printf "%d", (t < 1 ? 1 : t) }'
}
rect() {  # x0 y0 x1 y1 in pixels, inclusive
    printf 'rectangle %d,%d %d,%d' "$1" "$2" "$3" "$4"
}
curve_path() {  # f(x) = x^3 - cos x for x in [-1.1, 1.55], an open path; the root lands on x 172
    awk -v n="$1" 'BEGIN {
        s = n / 256
        for (i = 0; i <= 64; i++) {
            x = -1.1 + 2.65 * i / 64; y = x * x * x - cos(x)
            printf "%s %.2f,%.2f ", (i == 0 ? "M" : "L"), (36 + (x + 1.1) / 2.65 * 184) * s,
                (156 - y * 33) * s
        }
    }'
}

draw_size() {
    local n=$1
    local axis_t axis_top
    axis_t=$(thickness 10 "$n")
    axis_top=$(($(scaled 156 "$n") - axis_t / 2))
    local inset radius curve_w dot_r root_x
    inset=$(awk -v n="$n" 'BEGIN { printf "%.2f", 8 * n / 256 }')
    radius=$(awk -v n="$n" 'BEGIN { printf "%.2f", 44 * n / 256 }')
    curve_w=$(awk -v n="$n" 'BEGIN { w = 16 * n / 256; printf "%.2f", (w < 1.6 ? 1.6 : w) }')
    dot_r=$(awk -v n="$n" 'BEGIN { r = 17 * n / 256; printf "%.2f", (r < 1.6 ? 1.6 : r) }')
    root_x=$(awk -v n="$n" 'BEGIN { printf "%.2f", 172.5 * n / 256 }')
    local axis_mid
    axis_mid=$(awk -v t="$axis_top" -v h="$axis_t" 'BEGIN { printf "%.2f", t + h / 2 }')

    local args=(
        -size "${n}x${n}" xc:none -stroke none
        -fill '#24476b'
        -draw "roundrectangle $inset,$inset $(awk -v n="$n" -v i="$inset" 'BEGIN {
            printf "%.2f,%.2f", n - i - 0.01, n - i - 0.01 }') $radius,$radius"
        -fill '#ffffff'
        -draw "$(rect "$(scaled 28 "$n")" "$axis_top" "$(($(scaled 228 "$n") - 1))" \
            $((axis_top + axis_t - 1)))"
    )
    # From 32 px on there is room for the bracket: two bars with serifs pointing inwards.
    if [ "$n" -ge 32 ]; then
        local t top bot bar
        t=$(thickness 10 "$n")
        top=$(($(scaled 122 "$n")))
        bot=$(($(scaled 190 "$n") - 1))
        args+=(-fill '#8fd3ff')
        for bar in "135 149" "200 186"; do  # bar's left edge, serif's far edge
            read -r x serif <<<"$bar"
            local x0 s0
            x0=$(scaled "$x" "$n")
            s0=$(scaled "$serif" "$n")
            args+=(-draw "$(rect "$x0" "$top" $((x0 + t - 1)) "$bot")")
            if [ "$s0" -gt "$x0" ]; then
                args+=(-draw "$(rect "$x0" "$top" "$s0" $((top + t - 1)))"
                    -draw "$(rect "$x0" $((bot - t + 1)) "$s0" "$bot")")
            else
                args+=(-draw "$(rect "$s0" "$top" $((x0 + t - 1)) $((top + t - 1)))"
                    -draw "$(rect "$s0" $((bot - t + 1)) $((x0 + t - 1)) "$bot")")
            fi
        done
    fi
    args+=(
        -stroke '#ffb000' -strokewidth "$curve_w" -fill none
        -draw "stroke-linecap round stroke-linejoin round path '$(curve_path "$n")'"
        -stroke none -fill '#ff4d4d'
        -draw "circle $root_x,$axis_mid $(awk -v x="$root_x" -v r="$dot_r" 'BEGIN {
            printf "%.2f", x + r }'),$axis_mid"
    )
    convert "${args[@]}" -define png:exclude-chunks=date,time "PNG32:mainicon-$n.png"
}

sizes_in() { cat "$@" | grep -v '^#' | tr ' ' '\n' | sort -un; }
for n in $(sizes_in sizes windows-sizes); do
    draw_size "$n"
done
files=()
for n in $(sizes_in windows-sizes | sort -rn); do  # largest first in the .ico
    # The 256 px image as its PNG, as Windows stores it; the others as bitmaps.
    if [ "$n" -eq 256 ]; then files+=(--raw="mainicon-$n.png"); else files+=("mainicon-$n.png"); fi
done
icotool -c -o bisection.ico "${files[@]}"
