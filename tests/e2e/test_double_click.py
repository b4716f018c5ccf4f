"""A double-click on a reel counts as one click.

In the real window, driven by xdotool: pre-password "abcdefghij", pull, click
reel 1, double-click reel 2, click reel 5. The double-click's second press
does nothing, so the first two reels change places and reel 5 is left chosen:
the password, copied by a click on it, is "bacdefghij". Were the second press
a click, reel 2 would stay chosen and the click on reel 5 would swap it too.

The password here is a test word, not a secret.
"""

import subprocess
import sys
import time

from atspi import AccessibilityBus, wait_for
from test_user_path import Driver
from xsession import Session, check

PRE_PASSWORD = "abcdefghij"


# Qt takes two presses as a double-click when they come within its interval
# (400 ms on X11); a double-click whose xdotool took longer than this, on a
# busy machine, may have been two clicks, and is tried again from the pull.
SURELY_DOUBLE = 0.3
ATTEMPTS = 5


def double_click(driver, point):
    """Double-clicks at point; false when the two presses may have come too far apart."""
    start = time.monotonic()
    driver.xdotool("mousemove", "--window", driver.window.id, point[0], point[1],
                   "click", "--repeat", "2", "--delay", "60", "1")
    return time.monotonic() - start < SURELY_DOUBLE


def copied_password(driver):
    """The password as a click on it copies it, once the clicks before it are handled."""
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=b"",
                   env=driver.session.env(), check=True, timeout=10)
    driver.click_object(driver.password)
    return wait_for(lambda: driver.clipboard() or None, 10, "the password on the clipboard")


def reels_double_click(driver):
    driver.type_pre_password(PRE_PASSWORD)
    for attempt in range(ATTEMPTS):
        check(driver.pull_lever() == PRE_PASSWORD, "the pull shows the pre-password")
        driver.click_reel(1)
        if double_click(driver, driver.point_of(driver.reel(2))):
            break
        print(f"the double-click took too long on this machine, try {attempt + 1}")
    else:
        check(False, f"no double-click came within {SURELY_DOUBLE} s in {ATTEMPTS} tries")
    driver.click_reel(5)
    password = copied_password(driver)
    check(password == "bacdefghij",
          f"after click, double-click, click the password is {password!r}, not 'bacdefghij'")
    # Reel 5 is chosen: a click on reel 6 swaps the two.
    driver.click_reel(6)
    wait_for(lambda: driver.shown_password() == "bacdfeghij", 10, "reels 5 and 6 swapped")
    print("double-click on a reel: passed")


def main(program, asset_dir):
    with AccessibilityBus() as bus, \
            Session(program, asset_dir, extra_env=bus.env()) as session:
        session.start()
        driver = Driver(session, bus)
        reels_double_click(driver)
        session.end(driver.window)
    print("double click: passed")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
