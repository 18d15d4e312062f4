#!/usr/bin/python3
"""The browser build's tests/fingerprint in headless Chromium, on a page of its own: Qt's
platform for the browser needs a page for the picture, so the program cannot run under node.
Writes what the program printed to OUTPUT, and fails as the program does.
Usage: fingerprint.py FOLDER OUTPUT   FOLDER holds core_fingerprint.js and core_fingerprint.wasm"""
import os
import shutil
import sys
import tempfile

from browser import browser_log, chromium, serving, wait_for

folder, output = sys.argv[1], sys.argv[2]

# The program's lines are kept in the page, not passed through the browser's log, which a run
# of some 21,000 lines might outgrow. Emscripten calls quit when main returns.
PAGE = """<!doctype html>
<html><head><meta charset="utf-8"><title>core_fingerprint</title>
<link rel="icon" href="data:,"></head>
<body style="margin: 0">
<canvas id="screen" style="width: 640px; height: 480px"></canvas>
<script>
  var printed = [], ended = null;
  var config = {
    qtContainerElements: [document.getElementById("screen")],
    print: line => printed.push(line),
    printErr: line => console.warn(line),
    quit: (code, thrown) => {
      ended = {code: code, why: code ? String(thrown.stack || thrown) : ""};
    },
    onAbort: what => { ended = {code: 1, why: String(what)}; },
  };
</script>
<script src="core_fingerprint.js"></script>
<script>createQtAppInstance(config);</script>
</body></html>
"""

with tempfile.TemporaryDirectory() as site:
    for name in ("core_fingerprint.js", "core_fingerprint.wasm"):
        shutil.copy(os.path.join(folder, name), site)
    with open(os.path.join(site, "index.html"), "w") as page:
        page.write(PAGE)
    with serving(site) as address, chromium() as driver:
        driver.get(address + "index.html")
        ended = wait_for(lambda: driver.execute_script("return ended;"),
                         "the fingerprint's end", 120)
        lines = driver.execute_script("return printed;")
        print(browser_log(driver), file=sys.stderr)

with open(output, "w") as out:
    out.writelines(line + "\n" for line in lines)
if ended["code"] != 0:
    sys.exit("FAIL: the fingerprint ended with code %s %s" % (ended["code"], ended.get("why", "")))
