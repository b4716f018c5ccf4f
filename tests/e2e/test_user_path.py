"""A user's whole path through the built program, driven like a person would.

xdotool moves, clicks and types in a private X server; the window is read the
way a screen reader reads it (AT-SPI) and the clipboard through xclip. In one
run of the program:

1. type a word, pull the lever, wait for the ten-character password; it starts
   with the word, its other characters come from the reel character set, the
   dictionary verdict is the one the word deserves, the score labels agree with
   the password, and NUDGE shows exactly when the total is above 700;
2. click the password: the clipboard holds it, marked secret;
3. click reel 1 then reel 2: their characters change places and the scores stay;
4. type ten digits and pull again: 900 points earn NUDGE; click NUDGE and then
   a reel: NUDGE goes away, only that reel may change, and the scores follow;
5. Help opens the About window with its texts; its Close button closes it;
6. closing the main window ends the program with code 0.

The password is a secret: it is compared, never printed.
"""

import os
import subprocess
import sys

import atspi
from atspi import AccessibilityBus, find, find_all, name, showing, text, wait_for
from xsession import Session, check

TITLE = "Zembrel V2"
WORD = "Zembrel"          # seven characters: reels 8 to 10 are random
DIGITS = "1234567891"     # ten digits from 1 to 9: 900 points whatever the verdict
REEL_CHARS = {chr(c) for c in range(33, 127)} - {"d"}
LIST = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                    "..", "..", "data", "common-passwords.txt")

# Where things are, in client pixels of the main window.
def in_common_list(word):
    """Whether the program's dictionary check finds word: every entry but the last."""
    with open(LIST, "rb") as f:
        entries = f.read().split(b"\r\n")
    if entries and entries[-1] == b"":
        entries.pop()
    return word.encode("ascii") in set(entries[:-1])


def class_points(password):
    """The class subtotals (special, digit, capital, small letter) of a password."""
    special = sum(100 for ch in password
                  if 33 <= ord(ch) <= 46 or 59 <= ord(ch) <= 63 or 92 <= ord(ch) <= 95)
    digits = sum(90 for ch in password if "1" <= ch <= "9")
    capitals = sum(55 for ch in password if "A" <= ch <= "Z")
    small = sum(55 for ch in password if "a" <= ch <= "z")
    return {"Special characters score": special, "Digits score": digits,
            "Capitals score": capitals, "Small letters score": small}


def expected_labels(password, bonus):
    """What the five score labels show after a spin: empty for an absent class."""
    points = class_points(password)
    labels = {label: str(value) if value else "" for label, value in points.items()}
    labels["Total score"] = str(sum(points.values()) + (100 if bonus else 0))
    return labels


class Driver:
    """The person at the keyboard, and the screen reader they listen to."""

    def __init__(self, session, bus):
        self.session = session
        self.window = session.find_window(TITLE)
        self.app = bus.application(TITLE)
        self.frame = find(self.app, name=TITLE)
        self.password = find(self.frame, description_starts="Final password")
        self.verdict = find(self.frame, description="Dictionary verdict")
        self.pre_password = find(self.frame, name="Pre-password")
        self.lever = find(self.frame, name="Lever")
        self.reels = find(self.frame, name="Reels")
        self.scores = {label: find(self.frame, description=label)
                       for label in ("Special characters score", "Digits score", "Capitals score",
                                     "Small letters score", "Total score")}

    # Hands.
    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.session.env(), check=True,
                       stdout=subprocess.DEVNULL, timeout=20)

    def click(self, point, window=None):
        window = window or self.window
        self.xdotool("mousemove", "--window", window.id, point[0], point[1], "click", "1")

    def point_of(self, accessible, window=None):
        """The middle of an object the screen reader found, in the window's coordinates."""
        window = window or self.window
        origin = window.translate_coords(self.session.dpy.screen().root, 0, 0)
        x, y = atspi.centre_on_screen(accessible)
        return x + origin.x, y + origin.y

    def click_object(self, accessible, window=None):
        """Clicks the middle of an object the screen reader found, wherever it is."""
        self.click(self.point_of(accessible, window), window)

    def reel(self, number):
        return find(self.reels, name=f"Reel {number}")

    def click_reel(self, number):
        self.click_object(self.reel(number))

    def type_pre_password(self, word):
        self.click_object(self.pre_password)
        self.xdotool("windowfocus", "--sync", self.window.id)
        self.xdotool("key", "--clearmodifiers", "ctrl+a", "BackSpace")
        self.xdotool("type", "--delay", "20", word)
        wait_for(lambda: text(self.pre_password) == word, 10, "the typed word in the pre-password box")

    # Ears.
    def shown_password(self):
        return name(self.password)

    def shown_scores(self):
        return {label: name(obj) for label, obj in self.scores.items()}

    def nudge_showing(self):
        buttons = find_all(self.frame, name="Nudge")
        return any(showing(button) for button in buttons)

    def pull_lever(self):
        """Pulls the lever and waits for the spin to end; returns the new password."""
        self.click_object(self.lever)
        # The pull empties the total first and the spin writes it last, three seconds later.
        wait_for(lambda: name(self.scores["Total score"]) == "", 10, "the lever pull to start")
        wait_for(lambda: len(self.shown_password()) == 10 and name(self.scores["Total score"]) != "",
                 30, "a ten-character password and its total after the spin")
        return self.shown_password()

    def clipboard(self, target=None):
        command = ["xclip", "-o", "-selection", "clipboard"]
        if target:
            command += ["-t", target]
        result = subprocess.run(command, env=self.session.env(), capture_output=True, timeout=10)
        return result.stdout.decode("utf-8", "replace") if result.returncode == 0 else None


def spin_with_word(driver):
    driver.type_pre_password(WORD)
    check(driver.shown_password() == "", "the password label is empty before the first spin")
    check(not driver.nudge_showing(), "NUDGE is hidden before the first spin")
    password = driver.pull_lever()
    check(password.startswith(WORD), "the password starts with the pre-password")
    check(all(ch in REEL_CHARS for ch in password[len(WORD):]),
          "the random reels show characters of the reel set")
    verdict = name(driver.verdict)
    found = in_common_list(WORD)
    check(verdict == ("Dictionary Found" if found else "Dictionary Bonus"),
          f"verdict {verdict!r} for a word {'in' if found else 'not in'} the common list")
    expected = expected_labels(password, bonus=verdict == "Dictionary Bonus")
    shown = driver.shown_scores()
    for label in expected:
        check(shown[label] == expected[label],
              f"{label}: shows {shown[label]!r}, the password gives {expected[label]!r}")
    total = int(shown["Total score"])
    wait_for(lambda: driver.nudge_showing() == (total > 700), 5,
             f"NUDGE {'shown' if total > 700 else 'hidden'} for a total of {total}")
    print(f"spin: verdict {verdict!r}, total {total}: passed")
    return password


def copy_password(driver, password):
    # The label is as wide as its text: click its middle, wherever that is.
    driver.click_object(driver.password)
    wait_for(lambda: driver.clipboard() == password, 10, "the password on the clipboard")
    targets = (driver.clipboard("TARGETS") or "").split()
    check("x-kde-passwordManagerHint" in targets, f"clipboard targets {targets}")
    hint = driver.clipboard("x-kde-passwordManagerHint")
    check(hint == "secret", f"password manager hint {hint!r}")
    print("copy: passed")


def swap_first_two(driver, password):
    scores_before = driver.shown_scores()
    driver.click_reel(1)
    driver.click_reel(2)
    swapped = password[1] + password[0] + password[2:]
    check(swapped != password, "the first two characters differ, so a swap shows")
    wait_for(lambda: driver.shown_password() == swapped, 10,
             "the first two characters of the password exchanged, the rest unchanged")
    check(driver.shown_scores() == scores_before, "a swap leaves the scores as they were")
    # The clipboard follows the label, not the spin.
    driver.click_object(driver.password)
    wait_for(lambda: driver.clipboard() == swapped, 10, "the swapped password on the clipboard")
    print("swap: passed")


def earn_and_spend_nudge(driver, reel=4):
    driver.type_pre_password(DIGITS)
    password = driver.pull_lever()
    check(password == DIGITS, "ten pre-password characters fill all ten reels")
    verdict = name(driver.verdict)
    found = in_common_list(DIGITS)
    check(verdict == ("Dictionary Found" if found else "Dictionary Bonus"),
          f"verdict {verdict!r} for digits {'in' if found else 'not in'} the common list")
    shown = driver.shown_scores()
    expected = expected_labels(password, bonus=not found)
    check(shown == expected, f"scores {shown} after ten digits, expected {expected}")
    wait_for(driver.nudge_showing, 5, "NUDGE shown for a total above 700")

    driver.click_object(find(driver.frame, name="Nudge", role="push button"))
    driver.click_reel(reel)
    wait_for(lambda: not driver.nudge_showing(), 10, "NUDGE to go away after the nudge")
    nudged = driver.shown_password()
    check(len(nudged) == 10, f"the password has {len(nudged)} characters after the nudge")
    others_same = all(nudged[i] == password[i] for i in range(10) if i != reel - 1)
    check(others_same, f"only reel {reel} may change in a nudge")
    check(nudged[reel - 1] in REEL_CHARS, "the nudged reel shows a character of the reel set")
    # The nudge rescores from nothing: no bonus, and the digits label is always rewritten.
    # Classes the new character does not bring keep what they showed, which was nothing.
    expected = expected_labels(nudged, bonus=False)
    shown = driver.shown_scores()
    check(shown == expected, f"scores {shown} after the nudge, expected {expected}")
    print(f"nudge: reel {reel} {'changed' if nudged != password else 'kept its digit'}: passed")


def help_window(driver):
    driver.click_object(find(driver.frame, name="Help", role="push button"))
    about_window = driver.session.find_window("About")
    about = find(driver.app, name="About", timeout=10)
    for line in ("Zembrel",
                 "Nudge is earned through a good password strength score",
                 "Swapping reels is available anytime, ",
                 "simply left click the Source & Destination reels",
                 "the clipboard by clicking on the password"):
        find(about, name=line, timeout=5)
    close = find(about, name="Close", role="push button", timeout=5)
    driver.click_object(close, about_window)
    wait_for(lambda: not showing(about), 10, "the About window to close")
    print("help: passed")


def main(program, asset_dir):
    with AccessibilityBus() as bus, \
            Session(program, asset_dir, extra_env=bus.env()) as session:
        session.start()
        driver = Driver(session, bus)
        password = spin_with_word(driver)
        copy_password(driver, password)
        swap_first_two(driver, password)
        earn_and_spend_nudge(driver)
        help_window(driver)
        session.end(driver.window)
    print("user path: passed")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
