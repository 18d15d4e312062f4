#!/usr/bin/python3
"""The page's text as the desktop's: opens SITE in headless Chromium, solves A = 0.25, B = 5,
E = 0.001 from the keyboard, and holds every caption (Label1 to Label5, both buttons) against the
window that FORM_PICTURE (tests/e2e/form_picture) draws offscreen on Linux after the same solve:
the caption's ink as wide and at the same place, pixel for pixel. The result "0.86520385742187"
is whole: on Linux its label ends inside the client area, and on the page its last inked column
lies inside the window, on the screen. Then the same at a devicePixelRatio of 2, at the same
logical size: each caption's ink within a logical pixel of Linux's. Leaves the page's screenshots
in SHOTS.
Usage: text_page.py SITE SHOTS FORM_PICTURE"""
import io
import os
import subprocess
import sys
import tempfile

from PIL import Image
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from browser import ORIGIN, PLACES, chromium, fail, serving, wait_for, wait_for_window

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


def ink(client, name, ratio=1):
    """The caption's inked box in the client area, in logical pixels: from its first to its last
    column with a glyph's core (in device pixels, divided by `ratio`), over its region's rows;
    None where there is none."""
    box = tuple(ratio * side for side in region(name))
    grey = client.crop(box).convert("L")
    columns = [x for x in range(grey.width)
               if min(grey.getpixel((x, y)) for y in range(grey.height)) < INK]
    if not columns:
        return None
    return ((box[0] + columns[0]) / ratio, box[1] / ratio,
            (box[0] + columns[-1] + 1) / ratio, box[3] / ratio)


def linux_window():
    """The Linux build's client area after the solve, and its result label's (x, y, w, h)."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "form.png")
        environment = dict(os.environ, QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8")
        printed = subprocess.run([form_picture, path, A, B, E], env=environment, check=True,
                                 stdout=subprocess.PIPE, text=True).stdout.split()
        return Image.open(path).convert("RGB"), tuple(map(int, printed[1:5]))


def differences(page, ratio, tolerance):
    """What of the captions on the page, drawn at `ratio`, is not as on Linux, one phrase each:
    their ink's ends more than `tolerance` logical pixels away from Linux's; at ratio 1, other
    pixels."""
    faults = []
    for name in CAPTIONS:
        shown, wanted = ink(page, name, ratio), ink(linux, name)
        if shown is None or wanted is None:
            faults.append("%s has no ink (page %s, Linux %s)" % (name, shown, wanted))
        elif abs(shown[0] - wanted[0]) > tolerance or abs(shown[2] - wanted[2]) > tolerance:
            faults.append("%s inked from %g to %g, %g wide, on Linux from %d to %d, %d wide"
                          % (name, shown[0], shown[2], shown[2] - shown[0], wanted[0], wanted[2],
                             wanted[2] - wanted[0]))
        elif ratio == 1 and page.crop(shown).tobytes() != linux.crop(wanted).tobytes():
            faults.append("%s is as wide as on Linux but other pixels" % name)
    return faults


def solved_page(ratio, tolerance):
    """The page at devicePixelRatio `ratio` after the solve, once its captions are as on Linux
    (`differences`): its client area in device pixels, and the screen's width in logical ones."""
    with serving(site) as address, chromium() as driver:
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 1280, "height": 1024, "deviceScaleFactor": ratio, "mobile": False})
        driver.get(address + "index.html")
        wait_for_window(driver)
        left, top = driver.execute_script(
            "const box = document.querySelector('canvas').getBoundingClientRect();"
            "return [box.left + arguments[0], box.top + arguments[1]];", *ORIGIN)
        # From "график", which has the focus at load: Tab to Edit1, Edit2, Edit3 (each selecting
        # its text), then the solve button.
        actions = ActionChains(driver)
        for key in (Keys.TAB, A, Keys.TAB, B, Keys.TAB, E, Keys.TAB, " "):
            actions.send_keys(key)
        actions.perform()
        wait_for(lambda: driver.execute_script(
            "return [...document.querySelectorAll('canvas [aria-label]')]"
            ".some(e => e.getAttribute('aria-label').endsWith(arguments[0]))", RESULT),
            "the result %s among the page's accessible objects" % RESULT)

        def client():
            screen = Image.open(io.BytesIO(driver.get_screenshot_as_png())).convert("RGB")
            shown.append(screen)
            return screen.crop(tuple(round(ratio * side) for side in
                                     (left, top, left + WIDTH, top + HEIGHT)))

        # The result may reach the screen a frame after the object.
        shown = []
        page = wait_for(lambda: (lambda page: None if differences(page, ratio, tolerance)
                                 else page)(client()),
                        lambda: "at devicePixelRatio %g, the captions: %s" % (
                            ratio, "; ".join(differences(client(), ratio, tolerance))), 10)
        shown[-1].save(os.path.join(shots, "text-%g.png" % ratio))
        return page, left, shown[-1].width / ratio


def check_result_whole(ratio, tolerance):
    """Where the result's ink ends on the page solved at `ratio`, checked to lie inside the
    window, and the window inside the screen."""
    page, left, screen_width = solved_page(ratio, tolerance)
    result = ink(page, "Label5", ratio)
    if not result[2] < WIDTH or left + WIDTH > screen_width:
        fail("at devicePixelRatio %g the result's ink ends at %g, not inside the window (%d wide"
             " at %g on a screen %g wide)" % (ratio, result[2], WIDTH, left, screen_width))
    return result[2]


linux, (result_x, _, result_width, _) = linux_window()
if result_x + result_width > WIDTH:
    fail("on Linux the result's label ends at %d, beyond the client area's %d"
         % (result_x + result_width, WIDTH))
inked_to = check_result_whole(1, 0)
print("captions on the page as on Linux, pixel for pixel: %s; the result %s whole, its ink"
      " ending at %d of the window's %d" % (
          ", ".join("%s %d px" % (name, ink(linux, name)[2] - ink(linux, name)[0])
                    for name in CAPTIONS), RESULT, inked_to, WIDTH))
# At 2 the glyphs are drawn at twice the size, hinted and placed on device pixels of their own:
# their ink's ends lie up to a logical pixel away from the 1 x ends (half a pixel measured; Qt's
# Vera at 16 px was 5 pixels wider on the shortest caption).
inked_to = check_result_whole(2, 1)
print("at devicePixelRatio 2, every caption's ink within a logical pixel of Linux's at 1; the"
      " result whole, its ink ending at %g" % inked_to)
