#!/usr/bin/python3
"""The page's text as the desktop's: opens SITE in headless Chromium, solves A = 0.25, B = 5,
E = 0.001 from the keyboard, and holds every caption (Label1 to Label5, both buttons) against the
window that FORM_PICTURE (tests/e2e/form_picture) draws offscreen on Linux after the same solve:
the caption's ink as wide and at the same place, pixel for pixel. The result "0.86520385742187"
is whole: on Linux its label ends inside the client area, and on the page its last inked column
lies inside the window, on the screen. Leaves the page's screenshot in SHOTS.
Usage: text_page.py SITE SHOTS FORM_PICTURE"""
import os
import subprocess
import sys
import tempfile

from PIL import Image
from selenium.webdriver.common.keys import Keys

from browser import ORIGIN, PLACES, Browser, chromium, fail, serving, wait_for

site, shots, form_picture = sys.argv[1:4]
A, B, E, RESULT = "0.25", "5", "0.001", "0.86520385742187"
_, _, WIDTH, HEIGHT = PLACES["Form1"]
CAPTIONS = ("Label1", "Label2", "Label3", "Label4", "Label5", "Button1", "Button2")
# Darker than a button's border and its focus frame: the glyphs' cores.
INK = 96


def region(name):
    """Where a caption's ink may lie in the client area: a button's face inside its border; a
    label's row from its left edge to the next control on its right, or to the window's edge (the
    result's label grows to the right)."""
    x, y, width, height = PLACES[name]
    if name.startswith("Button"):
        return (x + 3, y + 3, x + width - 3, y + height - 3)
    right = min((other_x for other, (other_x, other_y, _, other_height) in PLACES.items()
                 if other not in ("Form1", name) and other_x > x
                 and other_y < y + height and other_y + other_height > y), default=WIDTH)
    return (x, y, right, y + height)


def ink(client, name):
    """The caption's inked box in the client area: from its first to its last column with a
    glyph's core, over its region's rows; None where there is none."""
    box = region(name)
    grey = client.crop(box).convert("L")
    columns = [x for x in range(grey.width)
               if min(grey.getpixel((x, y)) for y in range(grey.height)) < INK]
    if not columns:
        return None
    return (box[0] + columns[0], box[1], box[0] + columns[-1] + 1, box[3])


def linux_window():
    """The Linux build's client area after the solve, and its result label's (x, y, w, h)."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "form.png")
        environment = dict(os.environ, QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8")
        printed = subprocess.run([form_picture, path, A, B, E], env=environment, check=True,
                                 stdout=subprocess.PIPE, text=True).stdout.split()
        return Image.open(path).convert("RGB"), tuple(map(int, printed[1:5]))


def differences(page, linux):
    """What of the captions on the page is not as on Linux, one phrase each."""
    faults = []
    for name in CAPTIONS:
        shown, wanted = ink(page, name), ink(linux, name)
        if shown is None or wanted is None:
            faults.append("%s has no ink (page %s, Linux %s)" % (name, shown, wanted))
        elif shown != wanted:
            faults.append("%s inked over columns %d to %d, %d wide, on Linux %d to %d, %d wide"
                          % (name, shown[0], shown[2] - 1, shown[2] - shown[0], wanted[0],
                             wanted[2] - 1, wanted[2] - wanted[0]))
        elif page.crop(shown).tobytes() != linux.crop(wanted).tobytes():
            faults.append("%s is as wide as on Linux but other pixels" % name)
    return faults


linux, (result_x, _, result_width, _) = linux_window()
if result_x + result_width > WIDTH:
    fail("on Linux the result's label ends at %d, beyond the client area's %d"
         % (result_x + result_width, WIDTH))

with serving(site) as address, chromium() as driver:
    page = Browser(driver, "en-US", shots)
    page.open(address + "index.html")
    # From "график", which has the focus at load: Tab to Edit1, Edit2, Edit3 (each selecting its
    # text), then the solve button.
    page.keys(Keys.TAB, A, Keys.TAB, B, Keys.TAB, E, Keys.TAB, " ")
    wait_for(lambda: page.script(
        "return [...document.querySelectorAll('canvas [aria-label]')]"
        ".some(e => e.getAttribute('aria-label').endsWith(arguments[0]))", RESULT),
        "the result %s among the page's accessible objects" % RESULT)
    left, top = page.corner[0] + ORIGIN[0], page.corner[1] + ORIGIN[1]

    def client():
        return page.shot().crop((left, top, left + WIDTH, top + HEIGHT))

    # The result may reach the screen a frame after the object.
    shown = []
    wait_for(lambda: shown.append(client()) or not differences(shown[-1], linux),
             lambda: "the captions on the page: " + "; ".join(differences(shown[-1], linux)), 10)
    page.save("text.png")
    screen_width = page.shot().width

result = ink(shown[-1], "Label5")
if not result[2] < WIDTH or left + WIDTH > screen_width:
    fail("the result's last inked column %d is not inside the window (%d wide at %d on a"
         " screen %d wide)" % (result[2] - 1, WIDTH, left, screen_width))
print("captions on the page as on Linux, pixel for pixel: %s; the result %s whole, inked to"
      " column %d of the window's %d" % (
          ", ".join("%s %d px" % (name, ink(linux, name)[2] - ink(linux, name)[0])
                    for name in CAPTIONS), RESULT, result[2] - 1, WIDTH))
