#!/usr/bin/python3
"""The program's page as a screen reader gets it, through the browser's accessibility tree
(Accessibility.getFullAXTree): the window's children with the roles and names the desktop's
check reads through AT-SPI (tests/support/form_accessibles.py; the browser collapses a name's
runs of blanks), their descriptions, the focus followed as Tab moves it, the fields' text and
the result as a solve leaves them, and the error box while it is open: an alert named by the
program's title, its text as its description, its OK (which has the focus) and Cancel.
Usage: accessibility_page.py SITE"""
import os
import re
import sys

from selenium.webdriver.common.keys import Keys

from browser import Browser, browser_log, chromium, fail, serving, wait_for

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from form_accessibles import FORM_CHILDREN  # noqa: E402

site = sys.argv[1]
BOX_TEXT = ('"" is an invalid float.\n\nPress OK to ignore and risk data corruption.\n'
            "Press Cancel to kill the program.")


def collapsed(name):
    return re.sub(r"\s+", " ", name)


class Tree:
    """The page's accessibility tree as it is now."""

    def __init__(self, driver):
        self.nodes = [node for node in
                      driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
                      if not node.get("ignored")]
        self.by_id = {node["nodeId"]: node for node in self.nodes}
        self.by_dom = {node.get("backendDOMNodeId"): node for node in self.nodes}

    @staticmethod
    def field(node, name):
        return node.get(name, {}).get("value")

    def role(self, node):
        return self.field(node, "role")

    def name(self, node):
        return self.field(node, "name")

    def children(self, node):
        return [self.by_id[child] for child in node.get("childIds", []) if child in self.by_id]

    def find(self, role, name=None):
        return next((node for node in self.nodes if self.role(node) == role
                     and (name is None or self.name(node) == name)), None)

    def focused_name(self):
        """The name of the object the canvas names as its active descendant."""
        for node in self.nodes:
            for item in node.get("properties", []):
                if item["name"] == "activedescendant":
                    related = item["value"].get("relatedNodes", [])
                    if related:
                        return self.name(self.by_dom.get(related[0].get("backendDOMNodeId"), {}))
        return None


def check(driver, url):
    page = Browser(driver, "en-US", None)
    driver.execute_cdp_cmd("Accessibility.enable", {})
    page.open(url)

    wait_for(lambda: Tree(driver).find("region", "Form1"), "the window in the tree")
    tree = Tree(driver)
    window = tree.find("region", "Form1")
    found = [(tree.role(child), tree.name(child)) for child in tree.children(window)]
    wanted = [(role, collapsed(name)) for _, role, name in FORM_CHILDREN]
    if found != wanted:
        fail("the window's children are %s, not %s" % (found, wanted))
    for role, name in (("image", "Поле графика"), ("button", "график"), ("textbox", "A"),
                       ("LabelText", "Label5"), ("button", "Числовой метод")):
        if not tree.field(tree.find(role, name), "description"):
            fail("%s %r has no description" % (role, name))

    wait_for(lambda: Tree(driver).focused_name() == "график", "the focus on график at load")
    page.keys(Keys.TAB)
    wait_for(lambda: Tree(driver).focused_name() == "A", "Tab: the focus on A")

    page.keys("0", Keys.TAB, "1", Keys.TAB, "0.001", Keys.TAB, " ")
    wait_for(lambda: Tree(driver).find("LabelText", "0.8662109375"), "the result in the tree")
    tree = Tree(driver)
    values = [tree.field(tree.find("textbox", name), "value") for name in "ABE"]
    if values != ["0", "1", "0.001"]:
        fail("the fields hold %s in the tree" % values)
    hint = tree.field(tree.find("LabelText", "0.8662109375"), "description")
    if not hint.startswith("X, ") or "Итераций: 9" not in hint:
        fail("the result's description is %r" % hint)

    # Empty fields: Tab to Edit1, whose text Tab selects, Delete, and so on to the solve button.
    page.keys(Keys.TAB, Keys.TAB, Keys.DELETE, Keys.TAB, Keys.DELETE, Keys.TAB, Keys.DELETE,
              Keys.TAB, " ")
    wait_for(lambda: Tree(driver).find("alertdialog"), "the error box in the tree")
    tree = Tree(driver)
    box = tree.find("alertdialog")
    if tree.name(box) != "bisection" or tree.field(box, "description") != collapsed(BOX_TEXT):
        fail("the box is %r described %r" % (tree.name(box), tree.field(box, "description")))
    buttons = [tree.name(node) for node in tree.children(box) if tree.role(node) == "button"]
    if buttons != ["OK", "Cancel"]:
        fail("the box's buttons are %s" % buttons)
    wait_for(lambda: Tree(driver).focused_name() == "OK", "the focus on the box's OK")
    page.keys(Keys.ENTER)
    wait_for(lambda: Tree(driver).find("alertdialog") is None, "the box gone from the tree")


def main():
    with serving(site) as address:
        with chromium() as driver:
            try:
                check(driver, address + "index.html")
            except SystemExit:
                print(browser_log(driver), file=sys.stderr)
                raise
    print("PASS: the accessibility tree")


main()
