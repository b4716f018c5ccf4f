"""The Windows program under Wine, started where no asset folder can be found
(its files linked into an empty folder): the window "Zembrel V2" opens all the
same; a click on the lever shows the error box, titled "Zembrel", for the
first file the pull needs; the window stays once the box is closed, and
closing it ends the program with code 0.
"""

import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_wine_window import LEVER, TITLE, WineSession, client_origin  # noqa: E402
from xsession import check  # noqa: E402


def main(wine, program):
    bin_dir = os.path.dirname(os.path.abspath(program))
    with tempfile.TemporaryDirectory() as lonely:
        # The program and its DLLs, without an asset folder beside or above them.
        for name in os.listdir(bin_dir):
            if name.endswith((".exe", ".dll")) or name in ("platforms", "styles"):
                os.symlink(os.path.join(bin_dir, name), os.path.join(lonely, name))
        with WineSession(wine, os.path.join(lonely, os.path.basename(program)), lonely) as session:
            app = session.start()
            window = session.find_window(TITLE, timeout=120)
            left, top, _ = client_origin(window)
            session.xdotool("mousemove", "--window", window.id, left + LEVER[0], top + LEVER[1],
                            "click", "1")
            box = session.find_window("Zembrel", timeout=60)
            session.close(box)
            deadline = time.monotonic() + 60
            while box_showing(session) and time.monotonic() < deadline:
                time.sleep(0.1)
            check(not box_showing(session), "the error box stays after it was closed")
            check(app.poll() is None, "the program ended with the error box")
            session.close(session.find_window(TITLE, timeout=10))
            code = app.wait(timeout=60)
            check(code == 0, f"exit code {code}")
    print("Windows error box under Wine: passed")


def box_showing(session):
    try:
        session.find_window("Zembrel", timeout=0.1)
        return True
    except TimeoutError:
        return False


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
