#!/usr/bin/python3
"""Loads pages in headless Chromium from 127.0.0.1, each load a browser of its own with a new
empty profile, so nothing comes from a cache.
  wasm_page.py paint SITE PAGE LOADS   one line per load of PAGE: milliseconds from navigation
                                       to the first frame in which Qt's compositor has drawn the
                                       window
  wasm_page.py timer SITE              the lines solve_plot_timer.html prints"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "wasm"))
from browser import chromium, serving, wait_for  # noqa: E402

# Before the page's own scripts: the first WebGL draw call, which is Qt's compositor drawing a
# window it has exposed, then the frame that shows it.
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


def paint(url):
    with chromium() as driver:
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": PAINT_PROBE})
        driver.get(url)
        painted = wait_for(lambda: driver.execute_script("return firstPaint >= 0 && firstPaint;"),
                           "the window's first paint", 60)
        print("%.1f" % painted, flush=True)


def timer(url):
    lines = []

    def reported():
        for entry in driver.get_log("browser"):
            if "solve-plot-timer" in entry["message"]:
                # The console's text comes quoted after the script's place.
                lines.append(entry["message"].split('"')[-2])
        return lines if len(lines) == 2 else None

    with chromium() as driver:
        driver.get(url)
        print("\n".join(wait_for(reported, "the solve and plot timings", 60)))


def main():
    mode, site = sys.argv[1], sys.argv[2]
    with serving(site) as base:
        if mode == "paint":
            for _ in range(int(sys.argv[4])):
                paint(base + sys.argv[3])
        else:
            timer(base + "solve_plot_timer.html")


main()
