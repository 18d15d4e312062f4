#!/usr/bin/python3
"""The plot in the program's page: opens SITE in headless Chromium, presses Space, which the
focus on "график" at load turns into a click, and compares Image1's part of the screen with what
the Linux build drew (tests/wasm/same_bits.sh leaves it in FINGERPRINTS): beyond the label cells
of either font, with its picture in its own font; everywhere, with its picture in the browser's
font. Image1's size and its place in the window come from the form; the window's place on the
canvas, which the page decides, from Image1's black frame found on the screen.
Usage: plot_page.py SITE FINGERPRINTS"""
import io
import os
import sys
import time

from PIL import Image
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from browser import chromium, form_places, serving, wait_for_window

site, fingerprints = sys.argv[1], sys.argv[2]
image_x, image_y, width, height = form_places()[1]["Image1"]


def label_cells(fingerprint):
    """The cells of the picture's labels, as "picture label TEXT at X Y size W H" gives them."""
    cells = []
    with open(os.path.join(fingerprints, fingerprint)) as lines:
        for line in lines:
            words = line.split()
            if words[:2] == ["picture", "label"]:
                x, y, w, h = map(int, words[4:6] + words[7:9])
                cells.append((x, y, x + w, y + h))
    return cells


def picture(name):
    return Image.open(os.path.join(fingerprints, name)).convert("RGB")


def frame_at(screen):
    """The top-left corner of a black frame of Image1's size on the screen, or None. Its left and
    right columns and its bottom row are whole; a label's cell covers part of its top row."""
    grey = screen.convert("L")
    pixels = grey.tobytes()
    columns = [pixels[x::grey.width] for x in range(grey.width)]
    edge = bytes(height)
    for x in range(grey.width - width + 1):
        y = columns[x].find(edge)
        while y >= 0:
            if (columns[x + width - 1][y:y + height] == edge and
                    pixels[(y + height - 1) * grey.width + x:][:width] == bytes(width)):
                return x, y
            y = columns[x].find(edge, y + 1)
    return None


def differing(plot, reference, cells):
    """The pixels of `plot` other than `reference`'s outside the cells, and how many were
    compared."""
    inside = {(x, y) for (x1, y1, x2, y2) in cells
              for x in range(max(x1, 0), min(x2, width))
              for y in range(max(y1, 0), min(y2, height))}
    shown, wanted = plot.load(), reference.load()
    compared = [(x, y) for y in range(height) for x in range(width) if (x, y) not in inside]
    return [(x, y) for (x, y) in compared if shown[x, y] != wanted[x, y]], len(compared)


own_font = picture("linux.png")
browser_font = picture("linux-browser-font.png")
cells = label_cells("linux.txt") + label_cells("browser.txt")

with serving(site) as address, chromium() as driver:
    driver.get(address + "index.html")
    wait_for_window(driver)
    canvas = driver.execute_script(
        "const box = document.querySelector('canvas').getBoundingClientRect();"
        "return [box.left, box.top];")
    started = time.monotonic()
    ActionChains(driver).send_keys(Keys.SPACE).perform()
    # The frame may reach the screen before the rest of the picture: looked at until whole.
    deadline = started + 30
    while True:
        screen = Image.open(io.BytesIO(driver.get_screenshot_as_png())).convert("RGB")
        corner = frame_at(screen)
        if corner is not None:
            plot = screen.crop((corner[0], corner[1], corner[0] + width, corner[1] + height))
            beyond_labels, compared = differing(plot, own_font, cells)
            everywhere, _ = differing(plot, browser_font, [])
            if not beyond_labels and not everywhere:
                break
        if time.monotonic() > deadline:
            screen.save(os.path.join(fingerprints, "page.png"))
            if corner is None:
                sys.exit("FAIL: no black frame of %dx%d on the page after Space" % (width, height))
            plot.save(os.path.join(fingerprints, "page-plot.png"))
            sys.exit("FAIL: of Image1's pixels, %d beyond the labels differ from the Linux build's"
                     " picture (first %s), %d from its picture in the browser's font (first %s);"
                     " see page-plot.png" % (len(beyond_labels), beyond_labels[:1],
                                             len(everywhere), everywhere[:1]))
        time.sleep(0.05)

print("plot on the page %.1f s after Space, the window's client area at (%d, %d) on the canvas:"
      " %d pixels as in the Linux build's picture beyond the labels (%d in label cells left out),"
      " all %d as in its picture in the browser's font" % (
          time.monotonic() - started, corner[0] - image_x - canvas[0],
          corner[1] - image_y - canvas[1], compared, width * height - compared, width * height))
