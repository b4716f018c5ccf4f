"""The built program opens its main window and ends with code 0 when it is closed."""

import sys

import layout
from xsession import Session, check


def main(program, asset_dir):
    with Session(program, asset_dir) as session:
        session.start()
        window = session.find_window("Zembrel V2")
        geometry = window.get_geometry()
        check((geometry.width, geometry.height) == layout.form_size(),
              f"window is {geometry.width}x{geometry.height}")
        wm_class = window.get_wm_class()
        check(wm_class is not None and "Zembrel" in wm_class, f"window class {wm_class}")
        session.end(window)
    print("window starts and closes: passed")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
