#!/usr/bin/python3
"""Loads pages in headless Chromium from 127.0.0.1, each load a browser of its own with a new
empty profile, so nothing comes from a cache.
  wasm_page.py paint SITE LOADS   one line per load: milliseconds from navigation to the first
                                  frame in which Qt's compositor has drawn on the page's canvas
  wasm_page.py timer SITE         the lines solve_plot_timer.html prints"""
import functools
import http.server
import os
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

# Before the page's own scripts: the first WebGL draw call, which is Qt's compositor drawing the
# window, then the frame that shows it.
PAINT_PROBE = """
window.firstPaint = -1;
for (const context of [WebGLRenderingContext, WebGL2RenderingContext]) {
    for (const name of ['drawArrays', 'drawElements']) {
        const draw = context.prototype[name];
        context.prototype[name] = function (...args) {
            if (window.firstDraw === undefined) {
                window.firstDraw = performance.now();
                requestAnimationFrame(() => { window.firstPaint = performance.now(); });
            }
            return draw.apply(this, args);
        };
    }
}
"""
BOUND_S = 60


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(site):
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(QuietHandler, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--user-data-dir=" + profile, "--window-size=1024,768"):
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.set_page_load_timeout(BOUND_S)
    return driver


def wait_for(what, poll):
    deadline = time.monotonic() + BOUND_S
    while time.monotonic() < deadline:
        value = poll()
        if value is not None:
            return value
        time.sleep(0.05)
    sys.exit("wasm_page: no %s within %d s" % (what, BOUND_S))


def paint(url):
    def painted():
        at = driver.execute_script("return firstPaint;")
        return at if at >= 0 else None

    with tempfile.TemporaryDirectory() as profile:
        driver = browser(profile)
        try:
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                   {"source": PAINT_PROBE})
            driver.get(url)
            print("%.1f" % wait_for("paint", painted), flush=True)
        finally:
            driver.quit()


def timer(url):
    lines = []

    def reported():
        for entry in driver.get_log("browser"):
            if "solve-plot-timer" in entry["message"]:
                # The console's text comes quoted after the script's place.
                lines.append(entry["message"].split('"')[-2])
        return lines if len(lines) == 2 else None

    with tempfile.TemporaryDirectory() as profile:
        driver = browser(profile)
        try:
            driver.get(url)
            print("\n".join(wait_for("timings", reported)))
        finally:
            driver.quit()


def main():
    mode, site = sys.argv[1], sys.argv[2]
    server = serve(site)
    base = "http://127.0.0.1:%d/" % server.server_address[1]
    try:
        if mode == "paint":
            for _ in range(int(sys.argv[3])):
                paint(base + "index.html")
        else:
            timer(base + "solve_plot_timer.html")
    finally:
        server.shutdown()


main()
