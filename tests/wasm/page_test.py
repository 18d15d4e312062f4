#!/usr/bin/python3
"""The program's page in headless Chromium, used from the keyboard as a person would: serves SITE
on 127.0.0.1 and checks the window where its description places it, the focus at load, a typed
solve in a "." and a "," browser language (the result and its halvings read back through the
label's copy menu and the clipboard, the halvings as a spreadsheet reads them against PLAIN_STEPS,
tests/e2e/plain_steps), the hint's line for an interval with no sign change, the plot copied as a
picture through Image1's menu, the error box's OK and Cancel, the page's ended state after
Cancel, Esc or closing the window, its restart, a broken download, and the page on a phone's, a
tablet's and a small window's viewport. Prints the time from navigation to the window, leaves
screenshots in SHOTS.
Usage: page_test.py SITE SHOTS PLAIN_STEPS"""
import base64
import io
import os
import shutil
import subprocess
import sys
import tempfile

from PIL import Image
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys

from browser import (browser_log, chromium, form_places, serving, wait_for,
                     wait_for_window)

site, shots, plain_steps = sys.argv[1:4]
reader = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e",
                      "steps_table_reader.py")
WINDOW_BACKGROUND = (239, 239, 239)
TOOLTIP_BASE = (255, 255, 220)
ENDED_TEXT = "Программа завершена."
BOX_TEXT = ('"abc" is an invalid float.\n\nPress OK to ignore and risk data corruption.\n'
            "Press Cancel to kill the program.")


def fail(message):
    sys.exit("FAIL: " + message)


ORIGIN, PLACES = form_places()


class Browser:
    """The program's page in `driver`, whose user asked for pages in `language`."""

    def __init__(self, driver, language):
        self.driver = driver
        self.language = language

    def open(self, url):
        """Loads `url`, waits for the program's window and returns the ms it took."""
        origin = url.split("/index.html")[0]
        # Reading the clipboard back stands for pasting it elsewhere.
        self.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": origin, "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        self.driver.get(url)
        languages = self.script("return [navigator.language, navigator.languages[0]]")
        if languages != [self.language, self.language]:
            fail("the browser's language is %s, not %s" % (languages, self.language))
        return self.wait_for_window()

    def wait_for_window(self):
        """Waits until the window is shown and drawn; returns when it was shown, in ms."""
        shown = wait_for_window(self.driver)
        self.corner = self.canvas_corner()
        wait_for(lambda: self.client_pixel(0, 0) == WINDOW_BACKGROUND, "the window drawn")
        self.title_colour = self.client_pixel(100, -12)  # its title bar, above the client area
        return shown

    def script(self, code, *arguments):
        return self.driver.execute_script(code, *arguments)

    def keys(self, *keys):
        actions = ActionChains(self.driver)
        for key in keys:
            actions.send_keys(key)
        actions.perform()

    def copy(self):
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("c").key_up(
            Keys.CONTROL).perform()

    def click(self, x, y, button="click"):
        """A click at (x, y) of the window's client area."""
        left, top = self.corner
        actions = ActionBuilder(self.driver)
        pointer = actions.pointer_action.move_to_location(left + ORIGIN[0] + x,
                                                          top + ORIGIN[1] + y)
        getattr(pointer, button)()
        actions.perform()

    def canvas_corner(self):
        return tuple(self.script(
            "const r = document.querySelector('canvas').getBoundingClientRect();"
            "return [Math.round(r.left), Math.round(r.top)]"))

    def shot(self):
        return Image.open(io.BytesIO(self.driver.get_screenshot_as_png())).convert("RGB")

    def save(self, name):
        path = os.path.join(shots, name)
        self.driver.save_screenshot(path)
        print("screenshot:", path)

    def client_pixel(self, x, y, image=None):
        """The colour at (x, y) of the window's client area, on the page."""
        left, top = self.corner
        return (image or self.shot()).getpixel((left + ORIGIN[0] + x, top + ORIGIN[1] + y))

    def clipboard(self):
        return self.driver.execute_async_script(
            "navigator.clipboard.readText().then(arguments[0], e => arguments[0](null))")

    def wait_for_clipboard(self, expected, what):
        seen = []
        wait_for(lambda: seen.append(self.clipboard()) or seen[-1] == expected,
                 lambda: "%s: the clipboard holds %r, not %r" % (what, seen[-1], expected), 10)

    def choose_from_menu(self, control, item):
        """Right-clicks `control` and picks its menu's `item`-th item by key."""
        self.click(PLACES[control][0] + 5, PLACES[control][1] + 5, "context_click")
        self.keys(*[Keys.DOWN] * item, Keys.ENTER)

    def copied_result(self):
        """Label5's caption through its copy menu's first item."""
        self.choose_from_menu("Label5", 1)

    def clipboard_png(self):
        """The clipboard's image/png as bytes, or None."""
        encoded = self.driver.execute_async_script(
            "const done = arguments[0];"
            "navigator.clipboard.read().then(async items => {"
            "  for (const item of items) if (item.types.includes('image/png')) {"
            "    const bytes = new Uint8Array(await (await item.getType('image/png')).arrayBuffer());"
            "    let text = ''; for (const b of bytes) text += String.fromCharCode(b);"
            "    return done(btoa(text)); }"
            "  done(null); }, e => done(null))")
        return base64.b64decode(encoded) if encoded else None

    def hover(self, x, y):
        """The pointer moved to (x, y) of the window's client area, with no button."""
        left, top = self.corner
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(left + ORIGIN[0] + x, top + ORIGIN[1] + y)
        actions.perform()

    def hint_lines(self):
        """How many lines of text the hint shown over Label5 holds: the bands of rows with text
        inside the tooltip's pale box. The pointer comes to the label from outside it, as Qt shows
        a tooltip on the pointer's move into a widget."""
        self.hover(5, 5)
        self.hover(PLACES["Label5"][0] + 5, PLACES["Label5"][1] + 5)

        def tooltip():
            image = self.shot()
            pale = [(x, y) for y in range(0, image.height, 2) for x in range(0, image.width, 4)
                    if image.getpixel((x, y)) == TOOLTIP_BASE]
            return (image, pale) if len(pale) > 20 else None
        image, pale = wait_for(tooltip, "the hint over Label5", 10)
        left, right = min(x for x, _ in pale), max(x for x, _ in pale)
        top, bottom = min(y for _, y in pale), max(y for _, y in pale)
        inked = [any(sum(image.getpixel((x, y))) < 3 * 128 for x in range(left, right + 1))
                 for y in range(top, bottom + 1)]
        self.hover(5, 5)
        wait_for(lambda: not tooltip(), "the hint gone", 10)
        return sum(1 for y, ink in enumerate(inked) if ink and (y == 0 or not inked[y - 1]))

    def box_title_bar(self, image):
        """The client area's rows that a title bar like the window's crosses in its middle
        column: the box's, which Qt places over the middle of its window."""
        _, _, width, height = PLACES["Form1"]
        return [y for y in range(height)
                if self.client_pixel(width // 2, y, image) == self.title_colour]

    def box_open(self):
        return len(self.box_title_bar(self.shot())) > 5

    def close_box(self):
        """Clicks the box's close button, the first mark on its title bar right of the middle."""
        image = self.shot()
        x, row = PLACES["Form1"][2] // 2, self.box_title_bar(image)[0] + 9
        while self.client_pixel(x, row, image) == self.title_colour:
            x += 1
        self.click(x, row)

    def ended_text(self):
        return self.script(
            "const e = document.getElementById('ended');"
            "return e && !e.hidden ? document.getElementById('ending').textContent : null")


def check_geometry(page):
    """The client area, found as the window's background around an empty row and column of it,
    begins where the description places it and has its designed size."""
    image = page.shot()
    left, top = page.corner
    _, _, width, height = PLACES["Form1"]
    row, column = height - 10, width - 10  # below and right of every control

    def run(start, step):
        x, y = start
        length = 0
        while image.getpixel((left + x, top + y)) == WINDOW_BACKGROUND:
            x, y, length = x + step[0], y + step[1], length + 1
        return length

    inside = (ORIGIN[0] + column, ORIGIN[1] + row)
    found = (inside[0] - run(inside, (-1, 0)) + 1, inside[1] - run(inside, (0, -1)) + 1,
             run(inside, (-1, 0)) + run(inside, (1, 0)) - 1,
             run(inside, (0, -1)) + run(inside, (0, 1)) - 1)
    designed = ORIGIN + (width, height)
    if found != designed:
        fail("the client area is (x, y, width, height) %s, not %s" % (found, designed))


def check_load(page):
    if page.script("return document.getElementById('loading').hidden") is not True:
        fail("the loading notice is still shown over the window")
    check_geometry(page)
    if page.script("return document.activeElement.tagName") != "CANVAS":
        fail("at load the keyboard goes to %s, not the canvas" % page.script(
            "return document.activeElement.tagName"))
    page.keys(" ")
    wait_for(lambda: page.client_pixel(*PLACES["Image1"][:2]) == (0, 0, 0),
             "Space at load: the plot's frame at Image1's corner")


def check_picture_copy(page):
    """Image1's one item puts on the clipboard a PNG of the pixels it shows."""
    left, top = page.corner
    x, y, width, height = PLACES["Image1"]
    x, y = left + ORIGIN[0] + x, top + ORIGIN[1] + y
    page.choose_from_menu("Image1", 1)
    png = wait_for(page.clipboard_png, "image/png on the clipboard from Image1's menu", 10)
    copied = Image.open(io.BytesIO(png)).convert("RGB")
    shown = page.shot().crop((x, y, x + width, y + height))
    if copied.size != shown.size or list(copied.getdata()) != list(shown.getdata()):
        fail("the copied picture (%dx%d) is not the %dx%d pixels Image1 shows" %
             (copied.size + shown.size))


def check_solve(page, tolerance, expected):
    # From "график", which has the focus at load and keeps it after its click: Tab goes to
    # Edit1, Edit2, Edit3, then the solve button.
    page.keys(Keys.TAB, "0", Keys.TAB, "1", Keys.TAB, tolerance, Keys.TAB, " ")
    page.copied_result()
    page.wait_for_clipboard(expected, "the solve in " + page.language)
    # The halvings, read as a spreadsheet of the page's separator reads them.
    page.choose_from_menu("Label5", 2)
    table = wait_for(lambda: (lambda text: text if text and text.startswith("Шаг") else None)(
        page.clipboard()), "the halvings on the clipboard in " + page.language, 10)
    with tempfile.TemporaryDirectory() as folder:
        table_path = os.path.join(folder, "table")
        reference_path = os.path.join(folder, "reference")
        with open(table_path, "w", encoding="utf-8") as out:
            out.write(table)
        with open(reference_path, "w") as out:
            subprocess.run([plain_steps, "0", "1", "0.001"], stdout=out, check=True)
        separator = "," if "," in tolerance else "."
        read = subprocess.run([sys.executable, reader, table_path, separator, reference_path])
        if read.returncode:
            fail("the halvings in %s, as copied: %r" % (page.language, table))
    if len(table.splitlines()) != 10:
        fail("the halvings in %s are not 10 lines: %r" % (page.language, table))


def check_no_sign_change_hint(page):
    """The hint of a true bracket has two lines; of [2, 3], which holds no sign change, three."""
    if page.hint_lines() != 2:
        fail("the hint after 0, 1, 0.001 is not two lines")
    # From the solve button: Tab to "график", Tab to Edit1, whose text is all selected.
    page.keys(Keys.TAB, Keys.TAB, "2", Keys.TAB, "3", Keys.TAB, "0.001", Keys.TAB, " ")
    lines = page.hint_lines()
    if lines != 3:
        fail("the hint after 2, 3, 0.001 has %d lines, not 3 with the one for no sign change" %
             lines)


def check_error_box(page):
    # From the solve button: Tab to "график", Tab to Edit1, whose text is all selected.
    page.keys(Keys.TAB, Keys.TAB, "abc", Keys.TAB, Keys.TAB, Keys.TAB, " ")
    wait_for(page.box_open, "the error box over the window")
    page.copy()
    page.wait_for_clipboard(BOX_TEXT, "the error box's text")
    page.save("box.png")
    page.keys(Keys.ENTER)  # OK
    wait_for(lambda: not page.box_open(), "OK giving the window back")
    page.keys(Keys.ENTER)  # the solve button kept the focus
    wait_for(page.box_open, "the error box again")
    page.keys(Keys.TAB, " ")  # Cancel
    wait_for(lambda: page.ended_text() == ENDED_TEXT, "Cancel: the page's ended state")
    page.save("ended.png")


def check_restarts(page):
    """From the ended state, the restart button (which has the focus) starts the program afresh;
    Esc on the box, closing the box and closing the window end it too."""
    def open_box():
        page.keys(Keys.TAB, Keys.TAB, Keys.TAB, Keys.TAB, Keys.ENTER)  # the solve button
        wait_for(page.box_open, "the error box for empty fields")

    def escape_box():
        open_box()
        page.keys(Keys.ESCAPE)

    def close_box():
        open_box()
        page.close_box()

    def close_window():
        page.click(PLACES["Form1"][2] - 8, -12)  # the close button, at the title bar's right end

    ending_ways = (("Esc on the error box", escape_box), ("closing the error box", close_box),
                   ("closing the window", close_window))
    for way, end in ending_ways:
        page.keys(" ")
        page.wait_for_window()
        page.copied_result()
        page.wait_for_clipboard("Label5", "restarted afresh")
        end()
        wait_for(lambda: page.ended_text() == ENDED_TEXT, way + ": the page's ended state")


def dot_language_session(page, url):
    print("window shown %.0f ms after navigation" % page.open(url))
    page.save("load.png")
    check_load(page)
    check_picture_copy(page)
    check_solve(page, "0.001", "0.8662109375")
    page.save("solve.png")
    check_no_sign_change_hint(page)
    check_error_box(page)
    check_restarts(page)


def comma_language_session(page, url):
    page.open(url)
    check_solve(page, "0,001", "0,8662109375")


def broken_download_session(page, url):
    page.driver.get(url)
    text = wait_for(page.ended_text, "a broken program shown as ended")
    if not text.startswith("Программа прервана") or not page.script(
            "return document.activeElement.id === 'again'"):
        fail("a broken program shows %r, with no restart offered" % text)


def small_viewport_session(page, url):
    """On a phone's, a tablet's and a small window's viewport the page is laid out at the
    viewport's width, and scrolls both ways over a screen at least as large as the window with
    its frame, so that every part of it can be brought into view."""
    for width, height, mobile in ((390, 844, True), (768, 1024, True), (1024, 600, False)):
        page.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": mobile})
        page.open(url)
        size = "%dx%d" % (width, height)
        # Laid out at the viewport's width and shown at its own scale, not zoomed out to the
        # screen's width: pinching zooms in from there.
        layout = page.script("""return [document.documentElement.clientWidth,
            document.documentElement.clientHeight, visualViewport.scale]""")
        if layout != [width, height, 1]:
            fail("at %s the page is laid out (width, height, scale) %s" % (size, layout))
        frame = page.script("""const style = getComputedStyle(document.documentElement);
            return ["--window-width", "--window-height"].map(
                name => parseFloat(style.getPropertyValue(name)))""")
        if not (frame[0] > PLACES["Form1"][2] and frame[1] > PLACES["Form1"][3]):
            fail("at %s the program gave the page no frame larger than its window: %s"
                 % (size, frame))
        page.script("scrollTo(1e6, 1e6)")
        reach = page.script("""const canvas = document.querySelector("canvas");
            const box = canvas.getBoundingClientRect();
            return [box.width, box.height, box.right, box.bottom,
                    document.documentElement.clientWidth, document.documentElement.clientHeight,
                    canvas.width, canvas.height]""")
        canvas_width, canvas_height, right, bottom, seen_width, seen_height = reach[:6]
        # Qt's screen grown with the canvas, not its old pixels stretched over it.
        if reach[6:] != [round(canvas_width), round(canvas_height)]:
            fail("at %s the screen's pixels, %s, do not fill the canvas %sx%s"
                 % (size, reach[6:], canvas_width, canvas_height))
        if canvas_width < frame[0] or canvas_height < frame[1]:
            fail("at %s the screen, %sx%s, is smaller than the window's frame %s"
                 % (size, canvas_width, canvas_height, frame))
        if abs(right - seen_width) > 1 or abs(bottom - seen_height) > 1:
            fail("at %s scrolling does not reach the screen's far corner: %s" % (size, reach))
        page.save("viewport-%s.png" % size)


def main():
    os.makedirs(shots, exist_ok=True)
    with tempfile.TemporaryDirectory() as broken:
        shutil.copytree(site, broken, dirs_exist_ok=True)
        with open(os.path.join(broken, "bisection.wasm"), "r+b") as wasm:
            wasm.truncate(1000)
        with serving(site) as address, serving(broken) as broken_address:
            for language, check, where in (("en-US", dot_language_session, address),
                                           ("de-DE", comma_language_session, address),
                                           ("en-US", small_viewport_session, address),
                                           ("en-US", broken_download_session, broken_address)):
                with chromium(language) as driver:
                    page = Browser(driver, language)
                    try:
                        check(page, where + "index.html")
                    except SystemExit:
                        page.save("failed-%s.png" % check.__name__)
                        print(browser_log(driver), file=sys.stderr)
                        raise
                print("PASS:", check.__name__, language)


main()
