"""The buttons of a box, found in its picture: the middles of its buttons, left to right, one
"x y" a line, in the picture's pixels.

A button is a face of one plain colour other than the box's own (its corner's), as wide as no
glyph or icon is: the runs of such a colour at least MIN_WIDTH pixels long, on any row, that lie
over each other make one button, from its top edge to its bottom edge.

Usage: box_buttons.py PICTURE   (any picture ImageMagick's convert reads)"""
import subprocess
import sys

MIN_WIDTH = 40


def pixels(path):
    ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], capture_output=True,
                         check=True).stdout
    magic, width, height, _, data = ppm.split(maxsplit=4)
    assert magic == b"P6"
    width, height = int(width), int(height)
    return width, height, [[tuple(data[3 * (y * width + x):3 * (y * width + x) + 3])
                            for x in range(width)] for y in range(height)]


def long_runs(row, background):
    """(first, last) of each run of one colour, not the background, MIN_WIDTH long or more."""
    runs, start = [], 0
    for x in range(1, len(row) + 1):
        if x == len(row) or row[x] != row[start]:
            if row[start] != background and x - start >= MIN_WIDTH:
                runs.append((start, x - 1))
            start = x
    return runs


def buttons(path):
    """Each button's (left, top, right, bottom), left to right."""
    width, height, rows = pixels(path)
    found = []
    for y, row in enumerate(rows):
        for first, last in long_runs(row, rows[0][0]):
            over = [b for b in found if b[0] <= last and first <= b[2]]
            for b in over:
                found.remove(b)
            found.append((min([first] + [b[0] for b in over]), min([y] + [b[1] for b in over]),
                          max([last] + [b[2] for b in over]), y))
    return sorted(found)


if __name__ == "__main__":
    for left, top, right, bottom in buttons(sys.argv[1]):
        print((left + right) // 2, (top + bottom) // 2)
