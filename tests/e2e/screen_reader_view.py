"""Drives the real program with xdotool and reads it back through AT-SPI, as a screen reader does.

    screen_reader_view.py PROGRAM dot    the window's tree as started, each field and the result
                                         labelled by its label; the error box for empty fields,
                                         its tree and whole text; a solve and its result with the
                                         hint; a Cyrillic non-number, the caret followed as it is
                                         typed, and Esc ends with exit code 0
    screen_reader_view.py PROGRAM comma  in a Russian locale, a solve typed with "," and its result;
                                         one of an interval without a sign change, said so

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
    extents = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    expect((extents.x, extents.y, extents.width, extents.height), form_places()[1]["Form1"],
           "the window's client area")
    label5 = children(window)[9]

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
