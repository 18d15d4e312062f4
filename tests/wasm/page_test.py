#!/usr/bin/python3
"""The program's page in headless Chromium, used from the keyboard as a person would: serves SITE
on 127.0.0.1 and checks the window where its description places it, the focus at load, a typed
solve in a "." and a "," browser language (the result read back through the label's copy menu
and the clipboard), the error box (modal; OK and Cancel), the page's ended state after Cancel,
Esc or closing the window, its restart, and a broken download. Prints the time from navigation
to the window, leaves screenshots in SHOTS.
Usage: page_test.py SITE SHOTS"""
import os
import re
import shutil
import sys
import tempfile

from selenium.webdriver.common.keys import Keys

from browser import (ENDED_TEXT, ORIGIN, PLACES, WINDOW_BACKGROUND, Browser, browser_log,
                     chromium, fail, serving, wait_for)

site, shots = sys.argv[1], sys.argv[2]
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


def check_solve(page, tolerance, expected):
    # From "график", which has the focus at load and keeps it after its click: Tab goes to
    # Edit1, Edit2, Edit3, then the solve button.
    page.keys(Keys.TAB, "0", Keys.TAB, "1", Keys.TAB, tolerance, Keys.TAB, " ")
    page.copied_result()
    page.wait_for_clipboard(expected, "the solve in " + page.language)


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
    check_solve(page, "0.001", "0.8662109375")
    page.save("solve.png")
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
    check_solve(page, "0,001", "0,8662109375")


def broken_download_session(page, url):
    page.driver.get(url)
    text = wait_for(page.ended_text, "a broken program shown as ended")
    if not text.startswith("Программа прервана") or not page.script(
            "return document.activeElement.id === 'again'"):
        fail("a broken program shows %r, with no restart offered" % text)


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
