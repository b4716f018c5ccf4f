"""The Windows program under Wine, started where no asset folder can be found
(its files linked into an empty folder): the error box, titled "Zembrel", says
so, and once it is closed the program ends with a failing code.
"""

import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_wine_window import WineSession  # noqa: E402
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
            box = session.find_window("Zembrel", timeout=120)
            session.close(box)
            code = app.wait(timeout=60)
            check(code == 1, f"exit code {code} after the error box")
    print("Windows error box under Wine: passed")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
