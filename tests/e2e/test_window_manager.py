"""The main window under a real window manager (openbox), on a 1600 x 1000 screen.

1. The window's outer frame, title bar and border included, stands centred on
   the screen, within a pixel.
2. The window manager offers to maximise it.
3. Maximised, the status strip runs along the new bottom edge across the whole
   width, and the lever keeps its place in the window.
4. Restored, the window has its own size again, at the place it had.

Positions are read from the X server (the window and the frame extents the
window manager sets on it) and, for the strip and the lever, the way a screen
reader reads them (AT-SPI).
"""

import os
import shutil
import sys

from Xlib import X, protocol

import layout
from atspi import AccessibilityBus, extents_on_screen, find, wait_for
from xsession import Session, check

TITLE = "Zembrel V2"
SCREEN = (1600, 1000)
CLIENT = layout.form_size()
WINDOW_MANAGER = "openbox"
# What ctest takes for a skipped test.
SKIPPED = 77


class Frame:
    """The window as the X server and the window manager place it."""

    def __init__(self, session, window):
        self.dpy = session.dpy
        self.root = session.dpy.screen().root
        self.window = window

    def atom(self, name):
        return self.dpy.intern_atom(name)

    def atom_names(self, property_name):
        prop = self.window.get_full_property(self.atom(property_name), X.AnyPropertyType)
        return {self.dpy.get_atom_name(a) for a in prop.value} if prop else set()

    def client(self):
        """The client area's left, top, width and height on the screen."""
        geometry = self.window.get_geometry()
        origin = self.window.translate_coords(self.root, 0, 0)
        return -origin.x, -origin.y, geometry.width, geometry.height

    def outer(self):
        """The frame's left, top, width and height, or None before the frame is known."""
        prop = self.window.get_full_property(self.atom("_NET_FRAME_EXTENTS"), X.AnyPropertyType)
        if not prop or len(prop.value) != 4:
            return None
        left, right, top, bottom = prop.value
        x, y, width, height = self.client()
        return x - left, y - top, width + left + right, height + top + bottom

    def set_maximised(self, on):
        """Asks the window manager to maximise or restore the window, as a pager would."""
        event = protocol.event.ClientMessage(
            window=self.window, client_type=self.atom("_NET_WM_STATE"),
            data=(32, [1 if on else 0, self.atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                       self.atom("_NET_WM_STATE_MAXIMIZED_HORZ"), 1, 0]))
        self.root.send_event(event, event_mask=X.SubstructureRedirectMask
                             | X.SubstructureNotifyMask)
        self.dpy.flush()

    def maximised(self):
        return {"_NET_WM_STATE_MAXIMIZED_VERT",
                "_NET_WM_STATE_MAXIMIZED_HORZ"} <= self.atom_names("_NET_WM_STATE")


def centred(outer):
    """Whether the outer frame stands centred on the screen, within a pixel."""
    if outer is None:
        return False
    x, y, width, height = outer
    return (abs(2 * x + width - SCREEN[0]) <= 2 and abs(2 * y + height - SCREEN[1]) <= 2)


def relative(box, client):
    return box[0] - client[0], box[1] - client[1], box[2], box[3]


def main(program, asset_dir):
    if shutil.which(WINDOW_MANAGER) is None:
        message = f"{WINDOW_MANAGER} is not installed; scripts/deps.sh test installs it"
        # The whole suite installs its tools first, so there it must not be missing.
        check(not os.environ.get("ZEMBREL_TEST_TOOLS_INSTALLED"), message)
        print(f"SKIP: {message}")
        sys.exit(SKIPPED)

    with AccessibilityBus() as bus, \
            Session(program, asset_dir, width=SCREEN[0], height=SCREEN[1],
                    extra_env=bus.env(), window_manager=WINDOW_MANAGER) as session:
        session.start()
        frame = Frame(session, session.find_window(TITLE))
        accessible = bus.application(TITLE)
        strip = find(accessible, name="Web site")
        lever = find(accessible, name="Lever")

        # 1. The frame is known once the window manager has framed the window,
        # and the window centres it then.
        try:
            wait_for(lambda: centred(frame.outer()), 10, "the frame to stand centred")
        except TimeoutError:
            check(False, f"frame at {frame.outer()}, client at {frame.client()} "
                         f"on a {SCREEN[0]}x{SCREEN[1]} screen")
        client = frame.client()
        check(client[2:] == CLIENT, f"client area {client[2]}x{client[3]}")

        # 2. Maximising is offered.
        actions = frame.atom_names("_NET_WM_ALLOWED_ACTIONS")
        for action in ("_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"):
            check(action in actions, f"{action} not among the allowed actions {sorted(actions)}")

        # 3. Maximised: the strip along the new bottom edge, the lever in its place.
        lever_before = relative(extents_on_screen(lever), client)
        frame.set_maximised(True)
        try:
            wait_for(lambda: frame.maximised() and frame.client()[2] > CLIENT[0]
                     and frame.client()[3] > CLIENT[1], 10, "the window to be maximised")
        except TimeoutError:
            check(False, f"not maximised: client {frame.client()}, "
                         f"state {sorted(frame.atom_names('_NET_WM_STATE'))}")

        # The window manager may move the window after it has grown: its place
        # is read again at every look.
        def strip_along_bottom():
            big = frame.client()
            x, y, width, height = extents_on_screen(strip)
            return x == big[0] and width == big[2] and y + height == big[1] + big[3]

        try:
            wait_for(strip_along_bottom, 10, "the status strip to follow the bottom edge")
        except TimeoutError:
            check(False, f"status strip at {extents_on_screen(strip)} in a window at {frame.client()}")
        lever_after = relative(extents_on_screen(lever), frame.client())
        check(lever_after == lever_before, f"lever moved from {lever_before} to {lever_after}")

        # 4. Restored: the window's own size at its old place.
        frame.set_maximised(False)
        try:
            wait_for(lambda: not frame.maximised() and frame.client() == client, 10,
                     "the window to be restored")
        except TimeoutError:
            check(False, f"restored to {frame.client()}, was {client}")

        session.end(frame.window)
    print("window under a window manager: passed")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
