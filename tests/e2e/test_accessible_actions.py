"""The game played without a pointer, through assistive technology's actions.

Over AT-SPI, as a screen reader, switch access or voice control would, with
the pre-password typed on the keyboard (the field has the focus at start):

1. the lever, the password and the web site offer one action each ("Press",
   "Copy", "Open"), and the reel window holds "Reel 1" to "Reel 10", each with
   a press action;
2. the lever's action pulls: the password comes, starting with the word;
3. pressing "Reel 1" checks it; pressing "Reel 2" swaps the two and leaves
   neither checked;
4. the password's "Copy" puts the swapped password on the clipboard.

The mouse is never used. The password is a secret: it is compared, never printed.
"""

import sys

import atspi
from atspi import AccessibilityBus, find, name, wait_for
from test_user_path import WORD, Driver
from xsession import Session, check


def actions(accessible):
    action = accessible.queryAction()
    return [action.getName(i) for i in range(action.nActions)]


def do(accessible, action_name):
    action = accessible.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check(action_name in names, f"{accessible.name!r} offers {names}, not {action_name!r}")
    action.doAction(names.index(action_name))


def checked(accessible):
    return atspi._fresh(accessible).getState().contains(atspi.pyatspi.STATE_CHECKED)


def main(program, asset_dir):
    with AccessibilityBus() as bus, \
            Session(program, asset_dir, extra_env=bus.env()) as session:
        session.start()
        driver = Driver(session, bus)
        site = find(driver.frame, name="Web site")
        reels = find(driver.frame, name="Reels")
        reel = [find(reels, name=f"Reel {i}") for i in range(1, 11)]

        check(actions(driver.lever) == ["Press"], f"lever actions {actions(driver.lever)}")
        check(actions(driver.password) == ["Copy"], f"password actions {actions(driver.password)}")
        check(actions(site) == ["Open"], f"web site actions {actions(site)}")
        check(site.getRole() == atspi.role_of("link"), "the web site is a link")
        for r in reel:
            check(actions(r) == ["Press"], f"{r.name} actions {actions(r)}")
        print("actions offered: passed")

        # The field has the focus when the window opens: type without a click.
        driver.xdotool("windowfocus", "--sync", driver.window.id)
        driver.xdotool("type", "--delay", "20", WORD)
        wait_for(lambda: atspi.text(driver.pre_password) == WORD, 10, "the typed word")

        total = driver.scores["Total score"]
        do(driver.lever, "Press")
        wait_for(lambda: len(driver.shown_password()) == 10 and name(total) != "", 30,
                 "a ten-character password and its total after the pull")
        password = driver.shown_password()
        check(password.startswith(WORD), "the pull through the lever's action used the word")
        print("pull: passed")

        do(reel[0], "Press")
        wait_for(lambda: checked(reel[0]), 10, "reel 1 checked once chosen")
        check(not any(checked(r) for r in reel[1:]), "only reel 1 is checked")
        do(reel[1], "Press")
        swapped = password[1] + password[0] + password[2:]
        wait_for(lambda: driver.shown_password() == swapped, 10, "reels 1 and 2 swapped")
        check(not any(checked(r) for r in reel), "no reel is checked after the swap")
        print("swap: passed")

        do(driver.password, "Copy")
        wait_for(lambda: driver.clipboard() == swapped, 10, "the swapped password copied")
        print("copy: passed")

        session.end(driver.window)
    print("accessible actions: passed")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
