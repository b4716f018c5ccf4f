"""The main window's layout, read from the window tests' one table of it.

For the end-to-end tests that have no screen reader to ask where an element
stands (the program under strace, the installed package, Wine): the places
come from tests/gui/mainlayout.h, in client pixels of the window as laid out.
"""

import os
import re

_TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "gui", "mainlayout.h")
_ROW = re.compile(r'\{"(\w+)", "[^"]*", \{(\d+), (\d+), (\d+), (\d+)\}')


def _rows():
    with open(_TABLE, encoding="utf-8") as table:
        return {name: tuple(map(int, box)) for name, *box in _ROW.findall(table.read())}


ELEMENTS = _rows()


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
