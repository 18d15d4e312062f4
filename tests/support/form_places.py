"""Where the controls of the main window lie, for the scripts that drive the real program: read
from the table the build writes from the window's description (cmake/form_places.cmake), named
by the environment's BISECTION_FORM_PLACES."""
import os


def form_places():
    """The window's client origin on the screen and each control's (x, y, width, height) within
    it; "Form1" has the window's own (left, top, width, height)."""
    with open(os.environ["BISECTION_FORM_PLACES"], encoding="utf-8") as table:
        places = {name: tuple(int(part) for part in rest)
                  for name, *rest in (line.split() for line in table if line.strip())}
    return places["Form1"][:2], places
