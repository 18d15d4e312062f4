#!/usr/bin/python3
"""The program's page in headless Chromium, used from the keyboard as a person would: serves SITE
on 127.0.0.1 and checks the window where its description places it, the focus at load, a typed
solve in a "." and a "," browser language (the result and its halvings read back through the
label's copy menu and the clipboard, the halvings as a spreadsheet reads them against PLAIN_STEPS,
tests/e2e/plain_steps), the hint's line for an interval with no sign change, the plot copied as a
picture through Image1's menu, the error box (modal; OK and Cancel), the page's ended state after
Cancel, Esc or closing the window, its restart, a broken download, and the page on a phone's, a
tablet's and a small window's viewport. Prints the time from navigation to the window, leaves
screenshots in SHOTS.
Usage: page_test.py SITE SHOTS PLAIN_STEPS"""
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile

from PIL import Image
from selenium.webdriver.common.keys import Keys

from browser import (ENDED_TEXT, ORIGIN, PLACES, WINDOW_BACKGROUND, Browser, browser_log,
                     chromium, fail, serving, wait_for)

site, shots, plain_steps = sys.argv[1:4]
reader = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e",
                      "steps_table_reader.py")
BOX_TEXT = ('"abc" is an invalid float.\n\nPress OK to ignore and risk data corruption.\n'
            "Press Cancel to kill the program.")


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
    sizes = page.script("const e = performance.getEntriesByName(new URL('bisection.wasm', "
                        "location).href)[0]; return [e.encodedBodySize, e.decodedBodySize]")
    if not sizes[0] < sizes[1] / 2:
        fail("bisection.wasm came as %d bytes for %d, not compressed" % tuple(sizes))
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


def check_catalogue(page, name):
    """Qt's catalogue for the browser's language fetched from the site, and no other one."""
    def fetched():
        return page.script("""return performance.getEntriesByType("resource")
            .filter(e => e.name.includes("/translations/") && e.responseStatus === 200)
            .map(e => e.name.split("/").pop())""")
    wait_for(lambda: fetched() or None, "Qt's catalogue fetched", 10)
    if fetched() != [name]:
        fail("the page fetched the catalogues %s, not %s alone" % (fetched(), name))


def check_error_box(page):
    # From the solve button: Tab to "график", Tab to Edit1, whose text is all selected.
    page.keys(Keys.TAB, Keys.TAB, "abc", Keys.TAB, Keys.TAB, Keys.TAB, " ")
    wait_for(page.box_open, "the error box over the window")
    page.copy()
    page.wait_for_clipboard(BOX_TEXT, "the error box's text")
    page.save("box.png")
    # The box is modal: a click into Edit1 and a key typed there leave the box and the field as
    # they were.
    page.click(PLACES["Edit1"][0] + 5, PLACES["Edit1"][1] + 5)
    page.keys("5")
    page.copy()
    page.wait_for_clipboard(BOX_TEXT, "the error box's text after a click into the window")
    page.keys(Keys.ENTER)  # OK
    wait_for(lambda: not page.box_open(), "OK giving the window back")
    # The solve button kept the focus: Tab to "график", Tab to Edit1, whose text Tab selects.
    page.keys(Keys.TAB, Keys.TAB)
    page.copy()
    page.wait_for_clipboard("abc", "Edit1 after the box")
    page.keys(Keys.TAB, Keys.TAB, Keys.TAB, Keys.ENTER)  # the solve button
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


# Each text the loading notice shows, kept from the page's start.
NOTICE_PROBE = """
window.notices = [];
document.addEventListener("DOMContentLoaded", () => {
    const notice = document.getElementById("loading");
    new MutationObserver(() => notices.push(notice.textContent)).observe(
        notice, { childList: true, characterData: true, subtree: true });
});
"""


def comma_language_session(page, url):
    # A download of some 2 s shows its progress: what has come of the compressed code.
    page.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": NOTICE_PROBE})
    page.driver.execute_cdp_cmd("Network.enable", {})
    page.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
        "offline": False, "latency": 40, "downloadThroughput": 2000000,
        "uploadThroughput": 2000000})
    page.open(url)
    notices = page.script("return notices")
    if not any(re.fullmatch(r"Загрузка… \d+,\d МБ", notice) for notice in notices):
        fail("the loading notice showed %s, no progress" % notices[:5])
    check_catalogue(page, "qtbase_de.qm")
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
        os.remove(os.path.join(broken, "bisection.wasm.gz"))  # what the server would send
        with serving(site) as address, serving(broken) as broken_address:
            for language, check, where in (("en-US", dot_language_session, address),
                                           ("de-DE", comma_language_session, address),
                                           ("en-US", small_viewport_session, address),
                                           ("en-US", broken_download_session, broken_address)):
                with chromium(language) as driver:
                    page = Browser(driver, language, shots)
                    try:
                        check(page, where + "index.html")
                    except SystemExit:
                        page.save("failed-%s.png" % check.__name__)
                        print(browser_log(driver), file=sys.stderr)
                        raise
                print("PASS:", check.__name__, language)


main()
