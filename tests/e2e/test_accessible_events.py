"""What a screen reader hears of a pull and of a refused character, over AT-SPI.

1. A pull, made with the lever's action: the password, the verdict and the
   total score each tell their new name once, at the end, the password as it
   finally stands; no text
   event comes from anything but the pre-password field (the code pane that
   runs during the spin tells nothing).
2. A character the reels cannot show, typed into the field: the field's
   description changes to say so.
3. The window's notification, which a screen reader reads wherever its focus
   is, shows once after a pull (verdict and password), once for a reel chosen,
   once for a swap and once for a copy; the window itself is a frame.
4. Text written into the field over AT-SPI that the field's filter or length
   cuts: the insert events carry what the field holds, never the refused text.

The password is a secret: it is compared, never printed.
"""

import subprocess
import sys

from gi.repository import GLib

import atspi
from atspi import AccessibilityBus, find, name, wait_for
from test_user_path import WORD, Driver
from xsession import Session, check

HINT = "The reels have no picture for that character."


class Ears:
    """The events the program sends, as a screen reader registers for them."""

    KINDS = ("object:property-change:accessible-name",
             "object:property-change:accessible-description", "object:text-changed",
             "object:state-changed:showing")

    def __init__(self):
        self.heard = []
        atspi.pyatspi.Registry.registerEventListener(self._hear, *self.KINDS)

    def _hear(self, event):
        try:
            source = (event.source.name, event.source.description, event.source.getRole())
        except Exception:
            source = (None, None, None)
        self.heard.append((event.type, source, event.any_data if not str(event.type).startswith(
            "object:text-changed") else (event.detail1, event.detail2, event.any_data)))

    def pump(self):
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)

    def wait(self, condition, timeout, what):
        def look():
            self.pump()
            return condition()
        return wait_for(look, timeout, what)

    def of(self, kind, description_starts):
        """The names, or descriptions, the sources of such events had when told."""
        told = []
        for type_, (source_name, description, _), _ in self.heard:
            if str(type_).startswith(kind) and description \
                    and description.startswith(description_starts):
                told.append(description if kind.endswith("description") else source_name)
        return told


def pull(driver, ears):
    """Pulls through the lever's action and waits for the spin's total."""
    total = driver.scores["Total score"]
    action = driver.lever.queryAction()
    action.doAction(0)
    ears.wait(lambda: name(total) == "", 10, "the pull to start")
    ears.wait(lambda: name(total) != "", 30, "the pull to end")
    # A call answered after the end comes after every event sent before it.
    name(driver.password)
    ears.pump()


def notifications(ears):
    """The names the window's notification showed with."""
    return [source[0] for type_, source, detail in ears.heard
            if str(type_).startswith("object:state-changed:showing") and detail
            and source[2] == atspi.pyatspi.ROLE_NOTIFICATION]


def press(accessible, action="Press"):
    interface = accessible.queryAction()
    names = [interface.getName(i) for i in range(interface.nActions)]
    check(action in names, f"{accessible.name!r} offers {names}")
    interface.doAction(names.index(action))


def announcements(driver, ears):
    check(driver.frame.getRole() == atspi.pyatspi.ROLE_FRAME, "the window is a frame")
    ears.heard.clear()
    pull(driver, ears)
    ears.wait(lambda: notifications(ears), 10, "the pull's notification")
    password = driver.shown_password()
    verdict = name(driver.verdict)
    told = notifications(ears)
    check(told == [f"{verdict}. Final password {password}"],
          f"the pull was told {len(told)} times, or not as it stands")

    reel3, reel4 = driver.reel(3), driver.reel(4)
    check(reel3.getRole() == atspi.pyatspi.ROLE_CHECK_BOX, "a reel is read as checkable")
    ears.heard.clear()
    press(reel3)
    ears.wait(lambda: notifications(ears), 10, "the chosen reel's notification")
    check(notifications(ears) == ["Reel 3 chosen"], "the chosen reel was told once")
    check(reel3.getState().contains(atspi.pyatspi.STATE_CHECKED), "the chosen reel is checked")
    ears.heard.clear()
    press(reel4)
    ears.wait(lambda: notifications(ears), 10, "the swap's notification")
    swapped = password[:2] + password[3] + password[2] + password[4:]
    check(driver.shown_password() == swapped, "the swap changed the password")
    check(notifications(ears) == [f"Reels 3 and 4 swapped. Final password {swapped}"],
          "the swap was told once, as it stands")
    ears.heard.clear()
    press(driver.password, "Copy")
    ears.wait(lambda: notifications(ears), 10, "the copy's notification")
    check(notifications(ears) == ["Password copied"], "the copy was told once")
    print("pulls, choices, swaps and copies are told: passed")


def field_events(driver, ears):
    field = driver.pre_password
    editable = field.queryEditableText()
    for inserted, kept in (("a\U0001F600\x01\u4e2db", "ab"), ("abcdefghijklm", "abcdefghij")):
        editable.deleteText(0, len(atspi.text(field)))
        ears.wait(lambda: atspi.text(field) == "", 10, "the field emptied")
        ears.heard.clear()
        editable.insertText(0, inserted, len(inserted.encode("utf-16-le")) // 2)
        ears.wait(lambda: atspi.text(field) == kept, 10, "the field to hold what it keeps")
        atspi.text(field)
        ears.pump()
        inserts = [detail[2] for type_, source, detail in ears.heard
                   if str(type_).startswith("object:text-changed:insert")
                   and source[0] == "Pre-password"]
        check(inserts == [kept], f"insert events carried {inserts!r}, the field holds {kept!r}")
    print("text events tell what the field holds: passed")


def main(program, asset_dir):
    with AccessibilityBus() as bus, \
            Session(program, asset_dir, extra_env=bus.env()) as session:
        session.start()
        driver = Driver(session, bus)
        ears = Ears()
        driver.type_pre_password(WORD)

        # The first pull also shows that the program tells what is listened for.
        pull(driver, ears)
        ears.wait(lambda: ears.of("object:property-change:accessible-name", "Final password"),
                  10, "the password's name change")
        ears.heard.clear()

        pull(driver, ears)
        password = driver.shown_password()
        told = ears.of("object:property-change:accessible-name", "Final password")
        check(len(told) == 1, f"the password was told {len(told)} times during a pull, not once")
        check(told[0] == password, "the password was told as it stands at the end")
        verdicts = ears.of("object:property-change:accessible-name", "Dictionary verdict")
        check(len(verdicts) == 1, f"the verdict was told {len(verdicts)} times, not once")
        # Emptied as the pull starts and filled as it ends, the score box's
        # labels wait with the rest of the window's news and are told once.
        scores = ears.of("object:property-change:accessible-name", "Total score")
        check(len(scores) == 1, f"the total score was told {len(scores)} times, not once")
        texts = [source for type_, source, _ in ears.heard
                 if str(type_).startswith("object:text-changed") and source[0] != "Pre-password"]
        check(not texts, f"{len(texts)} text events from elsewhere than the pre-password field")
        print("a pull is told once: passed")

        ears.heard.clear()
        # Pasted rather than typed: xdotool types a character that no key
        # holds by mapping a key to it for a moment, and a busy program can
        # read the key after the mapping is undone.
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], input="\u4e2d".encode(),
                       env=driver.session.env(), check=True, timeout=10)
        driver.xdotool("windowfocus", "--sync", driver.window.id)
        driver.xdotool("key", "--clearmodifiers", "End", "ctrl+v")
        ears.wait(lambda: any(str(d).endswith(HINT) for d in ears.of(
            "object:property-change:accessible-description", "A word of at most")),
            10, "the refusal told in the field's description")
        check(atspi.text(driver.pre_password) == WORD, "the refused character stayed out")
        check(find(driver.frame, name="Pre-password").description.endswith(HINT),
              "the field's description holds the refusal")
        print("a refused character is told: passed")

        announcements(driver, ears)
        field_events(driver, ears)

        session.end(driver.window)
    print("accessible events: passed")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
