"""What a screen reader hears of a pull and of a refused character, over AT-SPI.

1. A pull, made with the lever's action: the password and the verdict each
   tell their new name once, at the end, with the final password; no text
   event comes from anything but the pre-password field (the code pane that
   runs during the spin tells nothing).
2. A character the reels cannot show, typed into the field: the field's
   description changes to say so.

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
             "object:property-change:accessible-description", "object:text-changed")

    def __init__(self):
        self.heard = []
        atspi.pyatspi.Registry.registerEventListener(self._hear, *self.KINDS)

    def _hear(self, event):
        try:
            source = (event.source.name, event.source.description, event.source.getRole())
        except Exception:
            source = (None, None, None)
        self.heard.append((event.type, source, event.any_data))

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


def main(program, asset_dir):
    with AccessibilityBus() as bus, \
            Session(program, asset_dir, extra_env=bus.env()) as session:
        app = session.start()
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

        session.close(driver.window)
        check(app.wait(timeout=20) == 0, "exit code 0")
    print("accessible events: passed")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
