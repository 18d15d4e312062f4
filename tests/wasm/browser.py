"""What the scripts that look at the browser build share: the form's places (form_places), a
folder served on 127.0.0.1 (serving), headless Chromium in a given language (chromium), a bounded
wait on the page's state (wait_for) and the program's window shown (wait_for_window)."""
import contextlib
import functools
import http.server
import os
import shutil
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from form_places import form_places  # noqa: E402,F401  (the scripts take it from here)

class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


@contextlib.contextmanager
def serving(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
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
