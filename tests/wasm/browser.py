"""What the scripts that look at the browser build share: the form's places (form_places), a
folder served on 127.0.0.1 (serving), headless Chromium in a given language (chromium), a bounded
wait on the page's state (wait_for), the program's window shown (wait_for_window), and the
program's page used as a person would (Browser)."""
import base64
import contextlib
import io
import os
import shutil
import sys
import tempfile
import threading
import time

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from serve_site import CompressedSiteHandler, server as site_server  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from form_places import form_places  # noqa: E402,F401  (the scripts take it from here)

WINDOW_BACKGROUND = (239, 239, 239)
ENDED_TEXT = "Программа завершена."
TOOLTIP_BASE = (255, 255, 220)


def fail(message):
    sys.exit("FAIL: " + message)


class QuietHandler(CompressedSiteHandler):
    def log_message(self, *args):
        pass


@contextlib.contextmanager
def serving(folder):
    """`folder` served as tools/wasm.sh --serve serves it, on a free port."""
    server = site_server(folder, 0, QuietHandler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        yield "http://127.0.0.1:%d/" % server.server_address[1]
    finally:
        server.shutdown()


@contextlib.contextmanager
def chromium(language="en-US"):
    """Chromium whose user asked for pages in `language`, as its settings would."""
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    profile = tempfile.TemporaryDirectory()
    # Qt draws with WebGL, which without a GPU only software rendering gives.
    for flag in ("--headless", "--disable-gpu", "--enable-unsafe-swiftshader", "--disable-quic",
                 "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync",
                 "--user-data-dir=" + profile.name, "--window-size=1280,1024",
                 "--lang=" + language):
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.add_experimental_option("prefs", {"intl.accept_languages": language})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(
        service=Service(shutil.which("chromedriver") or "/usr/bin/chromedriver"),
        options=options)
    try:
        driver.set_page_load_timeout(60)
        yield driver
    finally:
        driver.quit()
        profile.cleanup()


def wait_for(condition, what, seconds=30):
    """Calls `condition` until it returns something true, and returns that; fails when `seconds`
    pass first. `what` (or what it returns, if callable) says what was waited for."""
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            sys.exit("FAIL: %s within %d s" % (what() if callable(what) else what, seconds))
        time.sleep(0.05)


def wait_for_window(driver):
    """Waits until the program's page is titled after its window, which the program does as it
    shows it; returns when that was, in ms from navigation."""
    return wait_for(lambda: driver.execute_script(
        "return document.title === 'Form1' && performance.now()"),
        "the page titled Form1 (the window's title)", 60)


def browser_log(driver):
    return "\n".join(entry["message"] for entry in driver.get_log("browser"))


ORIGIN, PLACES = form_places()


class Browser:
    """The program's page in `driver`, whose user asked for pages in `language`; screenshots
    go to the folder `shots`."""

    def __init__(self, driver, language, shots):
        self.driver = driver
        self.language = language
        self.shots = shots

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
        path = os.path.join(self.shots, name)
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
        """Right-clicks `control` and, once its menu is drawn below and right of the click (keys
        sent before it go to the window), picks its `item`-th item by key."""
        x, y = PLACES[control][0] + 5, PLACES[control][1] + 5
        left, top = self.corner
        corner = (left + ORIGIN[0] + x, top + ORIGIN[1] + y)
        region = (corner[0], corner[1], corner[0] + 60, corner[1] + 20)
        before = self.shot().crop(region).tobytes()
        self.click(x, y, "context_click")
        wait_for(lambda: self.shot().crop(region).tobytes() != before,
                 "the menu of %s drawn" % control, 10)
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
