"""Headless Chromium on a folder served on 127.0.0.1, for the scripts that look at the browser
build: serving(folder) gives the address, chromium() the driver, wait_for() waits on the page's
state with a bound."""
import contextlib
import functools
import http.server
import os
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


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
def chromium():
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    profile = tempfile.TemporaryDirectory()
    for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--user-data-dir=" + profile.name, "--window-size=1024,768"):
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        driver.set_page_load_timeout(60)
        yield driver
    finally:
        driver.quit()
        profile.cleanup()


def wait_for(driver, script, seconds, what):
    """Runs the script until it returns something other than null; fails, printing the browser's
    log, when `seconds` pass first."""
    deadline = time.monotonic() + seconds
    while True:
        value = driver.execute_script(script)
        if value is not None:
            return value
        if time.monotonic() > deadline:
            for entry in driver.get_log("browser"):
                print(entry["message"], file=sys.stderr)
            sys.exit("FAIL: %s within %d s" % (what, seconds))
        time.sleep(0.05)
