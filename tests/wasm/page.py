#!/usr/bin/python3
"""The program's page in headless Chromium: serves SITE on 127.0.0.1, opens it, and waits (with
a bound) until Qt has shown its canvas, which it does once the program runs. Prints the time
from navigation to then, and leaves a screenshot at SCREENSHOT.
Usage: page.py SITE SCREENSHOT"""
import functools
import http.server
import os
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

site, screenshot = sys.argv[1], sys.argv[2]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


handler = functools.partial(QuietHandler, directory=site)
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
threading.Thread(target=server.serve_forever, daemon=True).start()

options = webdriver.ChromeOptions()
options.binary_location = "/usr/bin/chromium"
profile = tempfile.TemporaryDirectory()
for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--user-data-dir=" + profile.name, "--window-size=1024,768"):
    options.add_argument(flag)
if os.geteuid() == 0:
    options.add_argument("--no-sandbox")
options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
try:
    driver.set_page_load_timeout(60)
    driver.get("http://127.0.0.1:%d/index.html" % server.server_address[1])
    shown_at = """
        const canvas = document.querySelector('#qtcanvas');
        if (!canvas || canvas.style.display !== 'block' || canvas.width === 0) return -1;
        return performance.now();"""
    deadline = time.monotonic() + 60
    shown = -1
    while shown < 0 and time.monotonic() < deadline:
        shown = driver.execute_script(shown_at)
        if shown < 0:
            time.sleep(0.05)
    if shown < 0:
        for entry in driver.get_log("browser"):
            print(entry["message"], file=sys.stderr)
        sys.exit("FAIL: the canvas was not shown within 60 s")
    print("canvas shown %.0f ms after navigation" % shown)
    driver.save_screenshot(screenshot)
finally:
    driver.quit()
    server.shutdown()
