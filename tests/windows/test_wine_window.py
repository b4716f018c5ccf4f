"""The Windows program under Wine, on a private Xvfb, started in its asset folder:

1. the window "Zembrel V2" opens at its size;
2. a click on the lever ends, after the spin, with ten characters in the final
   password;
3. a click on the password puts those ten characters on the clipboard, which X
   reads back through Wine (the marks that keep Windows' clipboard history
   away are checked by the window suite: Wine hands X no registered formats);
4. closing the window ends the program with code 0.

The password is a secret: only its length and characters are looked at, and
nothing of it is printed.
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import layout  # noqa: E402
from children import dies_with_test  # noqa: E402
from xsession import Session, check  # noqa: E402

TITLE = "Zembrel V2"
SIZE = layout.form_size()
# Where things are, in client pixels of the main window. The password label
# grows rightwards from its corner.
LEVER = layout.centre("Image2")
PASSWORD = (layout.box("Label1")[0] + 6, layout.centre("Label1")[1])
REEL_CHARS = {chr(c) for c in range(33, 127)}
MARKER = "what was there before"


class WineSession(Session):
    def __init__(self, wine, program, asset_dir):
        super().__init__(program, asset_dir)
        self.wine = wine

    def start(self):
        # Dies with the test, however it ends; Wine's server and services then
        # end by themselves once the program, their last user process, is gone.
        self.app = subprocess.Popen([self.wine, self.program], cwd=self.asset_dir, env=self.env(),
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                    preexec_fn=dies_with_test())
        return self.app

    def __exit__(self, *exc):
        # Whatever is left of the program and Wine's services in this test's own prefix.
        prefix = os.environ.get("ZEMBREL_WINEPREFIX")
        if prefix:
            subprocess.run(["wineserver", "-k"], env=dict(os.environ, WINEPREFIX=prefix),
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
        return super().__exit__(*exc)

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.env(), check=True,
                       stdout=subprocess.DEVNULL, timeout=20)

    def clipboard(self, target="UTF8_STRING"):
        result = subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", target],
                                env=self.env(), capture_output=True, timeout=20)
        return result.stdout if result.returncode == 0 else None

    def set_clipboard(self, text):
        # xclip stays in the background to serve the selection until another client takes it.
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=text.encode(),
                       env=self.env(), check=True, timeout=20)


def client_origin(window):
    """Where the client area lies in the X window: Wine draws no frame without a window manager,
    but allow for one all the same (equal sides and bottom, the rest on top)."""
    geometry = window.get_geometry()
    side = (geometry.width - SIZE[0]) // 2
    return side, geometry.height - SIZE[1] - side, geometry


def main(wine, program, asset_dir):
    with WineSession(wine, program, asset_dir) as session:
        session.set_clipboard(MARKER)
        app = session.start()
        window = session.find_window(TITLE, timeout=120)
        left, top, geometry = client_origin(window)
        check(left >= 0 and top >= 0, f"window is {geometry.width}x{geometry.height}")

        def click(point):
            session.xdotool("mousemove", "--window", window.id, left + point[0], top + point[1],
                            "click", "1")

        click(LEVER)
        # The spin takes about three seconds; until it has ended, the password is shorter.
        # A click during the pull is ignored; one after it copies the password.
        def ten_characters(text):
            return text is not None and len(text.decode("utf-8", "replace")) == 10

        deadline = time.monotonic() + 60
        copied = None
        while not ten_characters(copied) and time.monotonic() < deadline:
            click(PASSWORD)
            handled = time.monotonic() + 2
            copied = session.clipboard()
            while not ten_characters(copied) and time.monotonic() < handled:
                time.sleep(0.1)
                copied = session.clipboard()
        check(copied is not None, "no text on the clipboard after clicking the password")
        password = copied.decode("utf-8", "replace")
        check(password != MARKER, "clicking the password left the clipboard as it was")
        check(len(password) == 10, f"the copied password has {len(password)} characters, not 10")
        check(set(password) <= REEL_CHARS, "the copied password has characters no reel shows")

        session.close(window)
        code = app.wait(timeout=60)
        check(code == 0, f"exit code {code}")
    print("Windows window under Wine: passed")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3])
