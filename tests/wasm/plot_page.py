#!/usr/bin/python3
"""The plot in the program's page: opens SITE in headless Chromium, presses Space, which the
focus on "график" at load turns into a click, and compares Image1's part of the screen, pixel for
pixel, labels included, with the picture the Linux build drew (tests/wasm/same_bits.sh leaves it
in FINGERPRINTS). Image1's size and its place in the window come from the form; the window's
place on the canvas, which the page decides, from Image1's black frame found on the screen. Then
the same at a devicePixelRatio of 2: the plot drawn at the screen's device pixels, not enlarged:
averaged down, beyond the label cells, it is the Linux build's picture, its frame's and axes'
strokes are two device pixels wide, and no label is its 1 x cell enlarged.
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


def frame_at(screen, width, height):
    """The top-left corner of a black frame width x height on the screen, or None. Its left and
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


def plot_after_space(driver, scale, check):
    """Presses Space and returns (plot, corner, seconds) once a black frame of Image1's size at
    `scale` on the screen holds a picture that `check` (given it) finds no fault in; fails with
    what `check` said last when that does not come within 30 s."""
    started = time.monotonic()
    ActionChains(driver).send_keys(Keys.SPACE).perform()
    # The frame may reach the screen before the rest of the picture: looked at until whole.
    while True:
        screen = Image.open(io.BytesIO(driver.get_screenshot_as_png())).convert("RGB")
        corner = frame_at(screen, width * scale, height * scale)
        fault = "no black frame of %dx%d on the page after Space" % (width * scale, height * scale)
        if corner is not None:
            plot = screen.crop((corner[0], corner[1], corner[0] + width * scale,
                                corner[1] + height * scale))
            fault = check(plot)
            if fault is None:
                return plot, corner, time.monotonic() - started
        if time.monotonic() > started + 30:
            screen.save(os.path.join(fingerprints, "page.png"))
            if corner is not None:
                plot.save(os.path.join(fingerprints, "page-plot.png"))
            sys.exit("FAIL: " + fault + "; see page.png and page-plot.png")
        time.sleep(0.05)


def differing(plot, reference, cells):
    """The pixels of `plot` other than `reference`'s outside the cells."""
    inside = {(x, y) for (x1, y1, x2, y2) in cells
              for x in range(max(x1, 0), min(x2, width))
              for y in range(max(y1, 0), min(y2, height))}
    shown, wanted = plot.load(), reference.load()
    return [(x, y) for y in range(height) for x in range(width)
            if (x, y) not in inside and shown[x, y] != wanted[x, y]]


linux = picture("linux.png")
cells = label_cells("linux.txt")


def at_ratio_one(plot):
    everywhere = differing(plot, linux, [])
    if everywhere:
        return ("%d of Image1's pixels differ from the Linux build's picture (first %s)"
                % (len(everywhere), everywhere[:1]))
    return None


def black_run(plot, x, y, step):
    """The length of the black run through (x, y) of `plot`, stepping by `step`."""
    pixels = plot.load()
    run = 0
    for direction in (1, -1):
        px, py = x if direction == 1 else x - step[0], y if direction == 1 else y - step[1]
        while 0 <= px < plot.width and 0 <= py < plot.height and pixels[px, py] == (0, 0, 0):
            run, px, py = run + 1, px + direction * step[0], py + direction * step[1]
    return run


def at_ratio_two(plot):
    averaged = plot.convert("L").resize((width, height), Image.BOX).convert("RGB")
    beyond_labels = differing(averaged, linux, cells)
    if beyond_labels:
        return ("averaged down, %d of Image1's pixels beyond the labels differ from the Linux"
                " build's picture (first %s)" % (len(beyond_labels), beyond_labels[:1]))
    # A logical pixel on the frame, the axes and a tick, and the direction across its stroke.
    for x, y, step in ((0, 150, (1, 0)), (499, 150, (1, 0)), (150, 399, (0, 1)),
                       (30, 200, (0, 1)), (250, 30, (1, 0)), (100, 193, (1, 0))):
        run = black_run(plot, 2 * x, 2 * y, step)
        if run != 2:
            return "the stroke through (%d, %d) is %d device pixels wide, not 2" % (x, y, run)
    for (x1, y1, x2, y2) in cells:
        if x1 >= width or y1 >= height:
            continue
        cell = (x1, y1, min(x2, width), min(y2, height))
        drawn = plot.crop(tuple(2 * c for c in cell))
        enlarged = linux.crop(cell).resize(drawn.size, Image.NEAREST)
        if drawn.tobytes() == enlarged.tobytes():
            return "the label at (%d, %d) is its 1 x cell enlarged" % (x1, y1)
    return None


with serving(site) as address, chromium() as driver:
    driver.get(address + "index.html")
    wait_for_window(driver)
    canvas = driver.execute_script(
        "const box = document.querySelector('canvas').getBoundingClientRect();"
        "return [box.left, box.top];")
    _, corner, seconds = plot_after_space(driver, 1, at_ratio_one)

print("plot on the page %.1f s after Space, the window's client area at (%d, %d) on the canvas:"
      " all %d pixels as in the Linux build's picture, its %d labels included" % (
          seconds, corner[0] - image_x - canvas[0], corner[1] - image_y - canvas[1],
          width * height, len(cells)))

with serving(site) as address, chromium() as driver:
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": 1280, "height": 1024, "deviceScaleFactor": 2, "mobile": False})
    driver.get(address + "index.html")
    wait_for_window(driver)
    _, _, seconds = plot_after_space(driver, 2, at_ratio_two)

print("plot on the page at devicePixelRatio 2 %.1f s after Space: %dx%d device pixels, averaged"
      " down the Linux build's picture beyond the labels, strokes 2 wide, labels not enlarged"
      % (seconds, 2 * width, 2 * height))
