"""The main window's layout, read from the tests' one statement of it.

For the end-to-end tests that have no screen reader to ask where an element
stands (the program under strace, the installed package, Wine): the places
come from tests/layout.json, which the window tests and the browser tests
read too, in client pixels of the window as laid out.
"""

import json
import os

_TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "layout.json")


def _elements():
    with open(_TABLE, encoding="utf-8") as table:
        elements = json.load(table)["elements"]
    return {element["name"]: tuple(element["geometry"]) for element in elements}


ELEMENTS = _elements()


def box(name):
    """x, y, width and height of the element."""
    return ELEMENTS[name]


def centre(name):
    x, y, width, height = box(name)
    return x + width // 2, y + height // 2


def form_size():
    """The window as laid out: the status strip runs along its bottom, across its width."""
    x, y, width, height = box("StaticText1")
    return x + width, y + height
