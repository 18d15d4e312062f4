"""Drives the real program with xdotool and reads it back through AT-SPI, as a screen reader does.

    screen_reader_view.py PROGRAM dot    the window's tree as started, each field and the result
                                         labelled by its label; the error box for empty fields,
                                         its tree and whole text; a solve and its result with the
                                         hint; a Cyrillic non-number, the caret followed as it is
                                         typed, and Esc ends with exit code 0
    screen_reader_view.py PROGRAM comma  in a Russian locale, a solve typed with "," and its result;
                                         one of an interval without a sign change, said so
    screen_reader_view.py PROGRAM reach  at the scale QT_SCREEN_SCALE_FACTORS gives, under a window
                                         manager: scroll bars only where the window with its frame
                                         is larger than the screen, and then the wheel scrolls;
                                         Tab brings each control whole into the view on screen,
                                         where typing into the fields and a click on each button
                                         solve and plot

Runs inside its own X server and session bus (tests/e2e/screen_reader_e2e.sh).
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from form_accessibles import FORM_CHILDREN  # noqa: E402
from form_places import form_places  # noqa: E402

program, case = sys.argv[1], sys.argv[2]
box_title = os.path.splitext(os.path.basename(program))[0]
own_description = "X, корень уравнения x³ − cos x = 0, найденный методом половинного деления"
plot_description = ("График функции f(x) = x³ − cos x с осями и подписанными делениями: "
                    "x от -5 до 5, y от -20 до 20")
box_lines = "\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program."

# The window's children in stored order: role and accessible name, trailing blanks included.
expected_tree = [(role, name) for role, _, name in FORM_CHILDREN]


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


# An emulated program (a cross build's) runs many times slower than a native one.
patience = 4 if os.environ.get("BISECTION_EMULATOR") else 1


# Where the caret went in each field, as the program tells readers, which follow it by that.
caret_moves = []
pyatspi.Registry.registerEventListener(
    lambda event: caret_moves.append((event.source.name, event.detail1)), "object:text-caret-moved")


def wait_for(condition, what, seconds=20):
    deadline = time.monotonic() + seconds * patience
    while time.monotonic() < deadline:
        try:
            value = condition()
        except Exception:  # the tree changes under us while windows come and go
            value = None
        if value:
            return value
        while GLib.MainContext.default().iteration(False):  # delivers the events
            pass
        time.sleep(0.1)
    fail("timed out waiting for " + what)


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "30", *names], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "30", "--", text], check=True)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        child = desktop.getChildAtIndex(index)
        if child is not None and child.name == os.path.basename(program):
            return child
    return None


def top_level(role):
    app = application()
    for index in range(app.childCount if app else 0):
        child = app.getChildAtIndex(index)
        if child.getRoleName() == role:
            return child
    return None


def extents(node):
    """`node`'s (x, y, width, height) on the desktop, in Qt's logical pixels."""
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (box.x, box.y, box.width, box.height)


def children(node):
    return [node.getChildAtIndex(index) for index in range(node.childCount)]


def focused_name(node):
    for child in children(node):
        if child.getState().contains(pyatspi.STATE_FOCUSED):
            return child.name
    return None


def labelled_by(node):
    """The names of the nodes that label `node`."""
    return [relation.getTarget(index).name for relation in node.getRelationSet()
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
            for index in range(relation.getNTargets())]


def tree(node):
    """`node`'s descendants, each as its role and name with its own descendants."""
    return [(child.getRoleName(), child.name, tree(child)) for child in children(node)]


def expect(actual, wanted, what):
    if actual != wanted:
        fail("%s is %r, not %r" % (what, actual, wanted))


def press_solve_for_box(message):
    """Presses Enter on "Числовой метод" and checks the box that shows `message`."""
    wait_for(lambda: focused_name(window) == "Числовой метод", "the focus on Числовой метод")
    key("Return")
    # An alert, as a reader speaks its message when it opens, and the message as its view's text.
    box = wait_for(lambda: top_level("alert"), "the error box")
    expect(box.name, box_title, "the error box's name")
    expect(box.description, message + box_lines, "the error box's description")
    views = pyatspi.findAllDescendants(box, lambda node: node.getRoleName() == "text")
    expect([view.queryText().getText(0, -1) for view in views],
           [message + box_lines], "the error box's message view")
    # The text and the two buttons, and nothing hidden or unnamed beside them.
    expect(tree(box), [("text", "", []), ("panel", "", [("push button", "OK", []),
                                                        ("push button", "Cancel", [])])],
           "the error box's tree")
    buttons = pyatspi.findAllDescendants(box, lambda node: node.getRoleName() == "push button")
    expect([button.name for button in buttons], ["OK", "Cancel"], "the error box's buttons")
    wait_for(lambda: buttons[0].getState().contains(pyatspi.STATE_FOCUSED), "the focus on OK")


def solve(a, b, e):
    """From "график": types A, B and E and presses Enter on "Числовой метод"."""
    key("Tab")
    for text in (a, b, e):
        type_text(text)
        key("Tab")
    wait_for(lambda: focused_name(window) == "Числовой метод", "the focus on Числовой метод")
    key("Return")


def x_client_area():
    """The window's client area (x, y, width, height) on the X screen, in device pixels, and its
    frame's extents (left, right, top, bottom), as the X server and the window manager have them."""
    window_id = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Form1$"],
                               capture_output=True, text=True, check=True).stdout.split()[0]
    info = subprocess.run(["xwininfo", "-id", window_id], capture_output=True, text=True,
                          check=True).stdout
    value = {key.strip(): text.strip() for key, _, text in
             (line.partition(":") for line in info.splitlines())}
    frame = subprocess.run(["xprop", "-id", window_id, "_NET_FRAME_EXTENTS"], capture_output=True,
                           text=True, check=True).stdout
    return (tuple(int(value[key]) for key in ("Absolute upper-left X", "Absolute upper-left Y",
                                              "Width", "Height")),
            tuple(int(part) for part in frame.split("=")[1].split(",")))


def reach(window, label5):
    """Tab to each control: it shows whole on the 1280 x 1024 screen, in the part of the client
    area that no scroll bar covers; there the fields take what is typed and the buttons a click.
    Before that, the wheel over the picture scrolls it where the window has scroll bars."""
    scale = float(os.environ["QT_SCREEN_SCALE_FACTORS"])
    # Qt places the controls in logical pixels, at a fractional scale rounded to device ones.
    slack = 0 if scale.is_integer() else 1

    def framed_on_screen():
        """The window's place once it is framed with its frame on the screen, where it stays."""
        place = x_client_area()
        (x, y, w, h), (frame_left, frame_right, frame_top, frame_bottom) = place
        return (frame_bottom > 0 and x - frame_left >= 0 and y - frame_top >= 0 and
                x + w + frame_right <= 1280 + slack and y + h + frame_bottom <= 1024 + slack and
                place)

    (left, top, width, height), (frame_left, frame_right, frame_top, frame_bottom) = \
        wait_for(framed_on_screen, "the window framed on the screen")
    designed = form_places()[1]["Form1"]
    larger = (designed[2] * scale + frame_left + frame_right > 1280 or
              designed[3] * scale + frame_top + frame_bottom > 1024)

    def on_screen(node):
        """Where `node` shows on the X screen, from its place in the window as readers get it."""
        x, y, w, h = extents(node)
        origin_x, origin_y = extents(window)[:2]
        return (left + (x - origin_x) * scale, top + (y - origin_y) * scale, w * scale, h * scale)

    bars = [on_screen(child) for child in children(window) if child.getRoleName() == "scroll bar"]
    expect(bool(bars), larger, "whether the window has scroll bars")
    view_width = min([x - left for x, _, w, h in bars if h > w] + [width])
    view_height = min([y - top for _, y, w, h in bars if w > h] + [height])

    def expect_whole(node):
        x, y, w, h = on_screen(node)
        for name, (area_x, area_y, area_w, area_h) in (
                ("screen", (0, 0, 1280, 1024)), ("view", (left, top, view_width, view_height))):
            if not (x >= area_x - slack and y >= area_y - slack and
                    x + w <= area_x + area_w + slack and y + h <= area_y + area_h + slack):
                fail("%s at %r is not whole in the %s %r" % (node.name, (x, y, w, h), name,
                                                             (area_x, area_y, area_w, area_h)))

    def press(node, button):
        """Presses the mouse `button` (4, 5: the wheel turned up, down) over `node`'s middle."""
        x, y, w, h = on_screen(node)
        subprocess.run(["xdotool", "mousemove", str(round(x + w / 2)), str(round(y + h / 2)),
                        "click", str(button)], check=True)

    image = children(window)[0]
    if larger:
        before = extents(image)[1]
        press(image, 5)
        wait_for(lambda: extents(image)[1] < before, "the wheel to scroll the picture up")

    def tab_to(name):
        key("Tab")
        wait_for(lambda: focused_name(window) == name, "the focus on " + name)
        node = next(child for child in children(window) if child.name == name)
        expect_whole(node)
        return node

    for name, text in (("A", "0"), ("B", "1"), ("E", "0.001")):
        field = tab_to(name)
        type_text(text)
        wait_for(lambda: field.queryText().getText(0, -1) == text, "%s in field %s" % (text, name))
    press(tab_to("Числовой метод"), 1)
    wait_for(lambda: label5.name == "0.8662109375", "the result 0.8662109375")
    press(tab_to("график"), 1)
    wait_for(lambda: image.description == plot_description, "the plot's description")
    process.terminate()


environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
if case == "comma":
    environment.update(LC_ALL="ru_RU.UTF-8", LANG="ru_RU.UTF-8")
# A cross build's program runs through the emulator named here.
emulator = os.environ.get("BISECTION_EMULATOR", "").split()
process = subprocess.Popen(emulator + [program], env=environment)
try:
    window = wait_for(lambda: top_level("frame"), "a frame in the program's accessible tree")
    expect(window.name, "Form1", "the window's name")
    wait_for(lambda: focused_name(window) == "график", "the focus on график at start")
    label5 = children(window)[9]
    if case != "reach":
        expect(extents(window), form_places()[1]["Form1"], "the window's client area")

    if case == "dot":
        expect([(c.getRoleName(), c.name) for c in children(window)], expected_tree,
               "the window's children")
        for field, label in zip(children(window)[6:10], ("A=  ", "B= ", "E=  ", "X=  ")):
            expect(labelled_by(field), [label], "the label of " + field.name)
        for field in children(window)[6:9]:
            expect(field.queryText().getText(0, -1), "", "the text of field " + field.name)
        expect(label5.description, own_description, "Label5's description before a solve")

        key("shift+Tab")  # back from "график" to "Числовой метод"
        press_solve_for_box('"" is an invalid float.')
        key("Return")
        wait_for(lambda: top_level("alert") is None, "OK to close the box")
        wait_for(lambda: focused_name(window) == "Числовой метод", "the focus back after OK")
        expect(label5.name, "Label5", "Label5 after the failed solve")

        key("Tab")  # round to "график"
        solve("0", "1", "0.001")
        wait_for(lambda: label5.name == "0.8662109375", "the result 0.8662109375")
        expect(label5.description, own_description + "\nИтераций: 9\n[0.865234375; 0.8671875]",
               "Label5's description after the solve")

        key("Tab", "Tab")  # "график", then A with its whole text selected
        type_text("ё1")
        wait_for(lambda: caret_moves[-1:] == [("A", 2)], "the caret's move in A")
        key("shift+Tab", "shift+Tab")  # back to "Числовой метод" by way of "график"
        press_solve_for_box('"ё1" is an invalid float.')
        expect(label5.name, "0.8662109375", "Label5 behind the box")
        expect(label5.description, own_description + "\nИтераций: 9\n[0.865234375; 0.8671875]",
               "Label5's description behind the box")
        key("Escape")
    elif case == "reach":
        reach(window, label5)
    else:
        solve("0", "1", "0,001")
        wait_for(lambda: label5.name == "0,8662109375", "the result 0,8662109375")
        expect(label5.description, own_description + "\nИтераций: 9\n[0,865234375; 0,8671875]",
               "Label5's description after the solve")
        key("Tab")  # round to "график"
        solve("2", "3", "0,001")
        wait_for(lambda: label5.name == "2,9990234375", "the result 2,9990234375")
        expect(label5.description,
               own_description + "\nИтераций: 9\n[2,998046875; 3]\n"
               "Смены знака нет: X — не корень, а конец интервала",
               "Label5's description with no sign change in [2; 3]")
        process.terminate()

    try:
        status = process.wait(20 * patience)
    except subprocess.TimeoutExpired:
        fail("the program did not end")
    expect(status, 0, "the exit code")
finally:
    if process.poll() is None:
        process.kill()
        process.wait()
print("PASS: " + case)
