"""On screens too small for the window as laid out, it is shown smaller.

For a 1024x768 screen, and for a 1600x1000 screen with Qt scaling everything
by 2, in a private X server each:

1. the whole window lies on the screen, in the layout's proportions;
2. a click on the lever where it is shown pulls it;
3. the spin ends with a ten-character password, which a click on the
   password, where it is shown, copies to the clipboard.
"""

import subprocess
import sys
import time

import atspi
import layout
from atspi import AccessibilityBus, find, wait_for
from test_user_path import TITLE
from xsession import Session, check

LAYOUT = layout.form_size()  # the window as laid out, for its proportions


def clipboard(session):
    result = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=session.env(),
                            capture_output=True, timeout=10)
    return result.stdout.decode("utf-8", "replace") if result.returncode == 0 else ""


def click(session, window, point):
    subprocess.run(["xdotool", "mousemove", "--window", str(window.id), str(point[0]),
                    str(point[1]), "click", "1"], env=session.env(), check=True,
                   stdout=subprocess.DEVNULL, timeout=20)


def one_screen(bus, program, asset_dir, width, height, extra_env):
    label = f"{width}x{height}" + "".join(f" {k}={v}" for k, v in extra_env.items())
    # Qt tells assistive technology its own coordinates, which Qt's scale
    # factor makes the screen's.
    factor = float(extra_env.get("QT_SCALE_FACTOR", "1"))
    with Session(program, asset_dir, width, height, {**extra_env, **bus.env()}) as session:
        session.start()
        window = session.find_window(TITLE)
        frame = find(bus.application(TITLE), name=TITLE)

        def point_of(accessible):
            origin = window.translate_coords(session.dpy.screen().root, 0, 0)
            x, y = atspi.centre_on_screen(accessible)
            return round(x * factor) + origin.x, round(y * factor) + origin.y

        def placement():
            geometry = window.get_geometry()
            origin = window.translate_coords(session.dpy.screen().root, 0, 0)
            return geometry, -origin.x, -origin.y

        def on_screen():
            geometry, left, top = placement()
            return (left >= 0 and top >= 0 and left + geometry.width <= width
                    and top + geometry.height <= height)

        # The window is fitted as it is shown, and may be moved once then.
        try:
            wait_for(on_screen, 10, "the window to lie on the screen")
        except TimeoutError:
            geometry, left, top = placement()
            check(False, f"{label}: the window {geometry.width}x{geometry.height} at "
                  f"({left}, {top}) does not lie on the screen")
        geometry, left, top = placement()
        scale = geometry.width / LAYOUT[0]
        check(abs(geometry.height - LAYOUT[1] * scale) <= 2,
              f"{label}: {geometry.width}x{geometry.height} is not in the layout's proportions")

        click(session, window, point_of(find(frame, name="Lever")))
        password = find(frame, description_starts="Final password")
        # The spin takes a little over three seconds; until it ends the
        # caption holds fewer than ten characters.
        deadline = time.monotonic() + 30
        copied = ""
        while len(copied) != 10 and time.monotonic() < deadline:
            time.sleep(0.5)
            click(session, window, point_of(password))
            copied = clipboard(session)
        check(len(copied) == 10, f"{label}: no ten-character password was copied "
              f"({len(copied)} characters)")
        print(f"{label}: window {geometry.width}x{geometry.height} at ({left}, {top}), "
              f"scale {scale:.2f}, lever pulled, password copied: passed")


def main(program, asset_dir):
    # One bus for both: the screen reader's library stays with the first it finds.
    with AccessibilityBus() as bus:
        one_screen(bus, program, asset_dir, 1024, 768, {})
        one_screen(bus, program, asset_dir, 1600, 1000, {"QT_SCALE_FACTOR": "2"})


if __name__ == "__main__":
    main(*sys.argv[1:])
