#!/usr/bin/python3
"""The program's page in headless Chromium as phones, tablets and touch screens use it: each
device's user agent, platform and touch points emulated, the page is used by taps and a soft
keyboard's keys and commits alone. A tap into a field gives the keyboard a text field to type
into; a field tapped twice, and Tab from one field to the next, go on without a crash; Space and
Enter from the keyboard click the solve button (the error box for empty fields) and the box's OK;
whole words committed at once land in the fields as typed, and a tap on the solve button shows
0.8662109375, read back through the copy menu that a long press on the result shows with its
hint; Space on "график" draws the plot. Leaves a screenshot per device in SHOTS.
Usage: touch_page.py SITE SHOTS"""
import sys
import time

from browser import ORIGIN, PLACES, Browser, browser_log, chromium, fail, serving, wait_for

site, shots = sys.argv[1], sys.argv[2]

# name, user agent, navigator.platform, how the keyboard sends a character: as a key of its own
# ("key"), or as a key the page cannot tell followed by the text it writes ("text"), as Android's
# soft keyboards do.
DEVICES = (
    ("iPhone", "Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15 "
     "(KHTML, like Gecko) Version/17.0 Mobile/15E148 Safari/604.1", "iPhone", "key"),
    # iPadOS asks for desktop pages: a Mac's user agent and platform, with touch points.
    ("iPad", "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 "
     "(KHTML, like Gecko) Version/17.0 Safari/605.1.15", "MacIntel", "key"),
    ("Android phone", "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 "
     "(KHTML, like Gecko) Chrome/120.0.0.0 Mobile Safari/537.36", "Linux armv8l", "text"),
    ("Linux touch screen", "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 "
     "(KHTML, like Gecko) Chrome/120.0.0.0 Safari/537.36", "Linux x86_64", "key"),
)
TOOLTIP = (255, 255, 220)
KEYS = {"Tab": ("Tab", 9, ""), "Enter": ("Enter", 13, "\r"), "Space": (" ", 32, " ")}


class TouchPage(Browser):
    def __init__(self, driver, shots, sends):
        super().__init__(driver, "en-US", shots)
        self.sends = sends

    def cdp(self, command, **parameters):
        return self.driver.execute_cdp_cmd(command, parameters)

    def middle(self, name):
        """The middle of control `name` on the page."""
        left, top = self.corner
        x, y, width, height = PLACES[name]
        return left + ORIGIN[0] + x + width // 2, top + ORIGIN[1] + y + height // 2

    def tap(self, point, held=0):
        """A finger on `point` of the page, lifted at once or after `held` seconds."""
        x, y = self.middle(point) if isinstance(point, str) else point
        self.cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        time.sleep(held)  # the finger held down is the gesture itself
        self.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def key(self, name):
        """A key of the soft keyboard. Android's send Tab and Enter as keys, but a character as
        key 229, which says nothing, and the text it writes."""
        key, code, text = KEYS[name]
        if self.sends == "text" and name == "Space":
            self.cdp("Input.dispatchKeyEvent", type="rawKeyDown", key="Unidentified",
                     windowsVirtualKeyCode=229)
            self.cdp("Input.insertText", text=text)
            self.cdp("Input.dispatchKeyEvent", type="keyUp", key="Unidentified",
                     windowsVirtualKeyCode=229)
            return
        self.cdp("Input.dispatchKeyEvent", type="keyDown", key=key, code=name,
                 windowsVirtualKeyCode=code, text=text)
        self.cdp("Input.dispatchKeyEvent", type="keyUp", key=key, code=name,
                 windowsVirtualKeyCode=code)

    def commit(self, word):
        """A word the keyboard writes at once: a suggestion, swipe typing, a paste."""
        self.cdp("Input.insertText", text=word)

    def keyboard_target(self):
        return self.script("const e = document.activeElement;"
                           "return e.tagName === 'INPUT' && e.type === 'text'")

    def check_alive(self, what):
        if self.ended_text() is not None:
            fail("%s: the page says %r" % (what, self.ended_text()))


def use_by_touch(page, url, user_agent, platform):
    page.cdp("Emulation.setUserAgentOverride", userAgent=user_agent, platform=platform)
    page.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    page.open(url)

    page.tap("Edit1")
    wait_for(page.keyboard_target, "a tap into Edit1: a text field for the soft keyboard")
    page.tap("Edit1")  # tapped again
    for _ in range(3):  # Edit2, Edit3, the solve button
        page.key("Tab")
    page.check_alive("Edit1 tapped twice, then Tab to the solve button")
    for key in ("Space", "Enter"):
        page.key(key)
        wait_for(page.box_open, "%s on the solve button: the error box" % key)
        page.key(key)
        wait_for(lambda: not page.box_open(), "%s on the box's OK" % key)
    page.check_alive("the box answered")

    for field, word in (("Edit1", "0"), ("Edit2", "1"), ("Edit3", "0.001")):
        page.tap(field)
        page.commit(word)
    page.tap("Button2")
    # A long press on the result shows its hint (Fusion's tooltip colour, beside the menu) and
    # its menu, whose first item lies under the finger.
    x, y = page.middle("Label5")
    page.tap((x, y), held=1.0)

    def hint_shown():
        image = page.shot()
        return sum(image.getpixel((column, row)) == TOOLTIP
                   for row in range(0, image.height, 2) for column in range(0, image.width, 4)) > 20
    wait_for(hint_shown, "a long press on the result: its hint")
    page.tap((x + 20, y + 10))
    page.wait_for_clipboard("0.8662109375", "a solve by touch, copied through the long press")

    page.key("Tab")  # from the solve button to "график"
    page.key("Space")
    wait_for(lambda: page.client_pixel(*PLACES["Image1"][:2]) == (0, 0, 0),
             "Space on \"график\": the plot's frame at Image1's corner")
    page.check_alive("the plot")


def main():
    with serving(site) as address:
        for name, user_agent, platform, sends in DEVICES:
            with chromium() as driver:
                page = TouchPage(driver, shots, sends)
                try:
                    use_by_touch(page, address + "index.html", user_agent, platform)
                    page.save("touch-%s.png" % name.replace(" ", "-"))
                except SystemExit:
                    page.save("failed-touch-%s.png" % name.replace(" ", "-"))
                    print(browser_log(driver), file=sys.stderr)
                    raise
            print("PASS:", name)


main()
