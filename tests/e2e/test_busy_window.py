"""While the reels spin, the window takes no input, and closing it ends the program.

In one run of the built program, in a private X server:

1. the screen reader is offered no "Spin" button;
2. during a pull: three more lever clicks, clicks on reels 1 and 2; the
   screen reader is offered no action on Help, the lever or a reel. After the
   pull no other spin follows, the password is the pre-password unswapped, no
   About window opens, and the actions are offered again;
3. closing the window during a pull ends the program within a second (half a
   pull, where a pull is slower than two seconds), with code 0.
"""

import sys
import time

from atspi import AccessibilityBus, find, find_all, name, wait_for
from test_user_path import TITLE, Driver
from xsession import Session, check


def press(accessible):
    """What a screen reader does to a button: its "Press" action."""
    actions = accessible.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    check("Press" in names, f"{accessible.name!r} offers {names}")
    actions.doAction(names.index("Press"))


def actions(accessible):
    interface = accessible.queryAction()
    return [interface.getName(i) for i in range(interface.nActions)]


def start_pull(driver):
    driver.click_object(driver.lever)
    wait_for(lambda: name(driver.scores["Total score"]) == "", 10, "the lever pull to start")


def no_spin_button(driver):
    spins = find_all(driver.app, name="Spin")
    check(not spins, f"the screen reader is offered {len(spins)} object(s) named 'Spin'")
    print("no Spin button: passed")


def input_during_a_pull(driver):
    word = "klmnopqrst"
    driver.type_pre_password(word)
    help_button = find(driver.frame, name="Help", role="push button")
    started = time.monotonic()
    start_pull(driver)
    for _ in range(3):
        driver.click_object(driver.lever)
    driver.click_reel(1)
    driver.click_reel(2)
    for accessible in (help_button, driver.lever, driver.reel(1)):
        offered = actions(accessible)
        check(not offered, f"{accessible.name!r} offers {offered} during the pull")
    wait_for(lambda: driver.shown_password() == word
             and name(driver.scores["Total score"]) != "",
             30, "the pull to end with the pre-password as the password")
    pull_seconds = time.monotonic() - started

    # A later spin would empty the total first; a swap would change the password.
    deadline = time.monotonic() + 2.0
    while time.monotonic() < deadline:
        check(name(driver.scores["Total score"]) != "", "another spin started after the pull")
        check(driver.shown_password() == word, "the password changed after the pull")
        time.sleep(0.05)
    check(not find_all(driver.app, name="About"), "Help opened the About window during the pull")
    for accessible in (help_button, driver.lever, driver.reel(1)):
        check("Press" in actions(accessible), f"{accessible.name!r} offers no press after the pull")
    print(f"input during a pull: the pull took {pull_seconds:.2f} s: passed")
    return pull_seconds


def close_during_a_pull(driver, session, app, pull_seconds):
    start_pull(driver)
    check(app.poll() is None, "the program is running during the pull")
    asked = time.monotonic()
    session.close(driver.window)
    code = app.wait(timeout=10)
    took = time.monotonic() - asked
    check(code == 0, f"exit code {code}")
    # At once: within a second, or half a pull where a pull itself is slow (a
    # sanitizer build on a busy machine, whose leak check also runs at exit).
    # A close that waited for the pull would take the whole pull.
    limit = max(1.0, pull_seconds / 2)
    check(took < limit, f"the program took {took:.2f} s to end after the close "
          f"(a pull took {pull_seconds:.2f} s)")
    print(f"close during a pull: ended in {took:.2f} s: passed")


def main(program, asset_dir):
    with AccessibilityBus() as bus, \
            Session(program, asset_dir, extra_env=bus.env()) as session:
        app = session.start()
        driver = Driver(session, bus)
        no_spin_button(driver)
        pull_seconds = input_during_a_pull(driver)
        close_during_a_pull(driver, session, app, pull_seconds)
    print("busy window: passed")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
