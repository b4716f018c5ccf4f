"""Text pasted into the pre-password box, as a person would paste it.

1. "€uroőł" (the euro sign and Central European letters) pulls into a
   password that starts with it, with no error box.
2. "a<Tab>b<line feed>c" arrives as "abc" and pulls with no error box.

The password is a secret: it is compared, never printed.
"""

import subprocess
import sys

from atspi import AccessibilityBus, text, wait_for
from test_user_path import PRE_PASSWORD_BOX, Driver
from xsession import Session, check


def paste(driver, content):
    # xclip keeps serving the clipboard in the background until the X server ends.
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=content.encode(),
                   env=driver.session.env(), check=True, timeout=10)
    driver.click(PRE_PASSWORD_BOX)
    driver.xdotool("windowfocus", "--sync", driver.window.id)
    driver.xdotool("key", "--clearmodifiers", "ctrl+a", "BackSpace", "ctrl+v")


def no_error_box(session):
    try:
        session.find_window("Zembrel", timeout=0.5)
    except TimeoutError:
        return True
    return False


def pasted(driver, content, kept):
    paste(driver, content)
    wait_for(lambda: text(driver.pre_password) == kept, 10, "the pasted text in the box")
    password = driver.pull_lever()
    check(password.startswith(kept), "the password starts with what was pasted")
    check(no_error_box(driver.session), "the pull ended in the error box")


def main(program, asset_dir):
    with AccessibilityBus() as bus, \
            Session(program, asset_dir, extra_env=bus.env()) as session:
        app = session.start()
        driver = Driver(session, bus)
        pasted(driver, "\u20acuro\u0151\u0142", "\u20acuro\u0151\u0142")
        print("euro and Central European letters: passed")
        pasted(driver, "a\tb\nc", "abc")
        print("tab and line feed: passed")
        session.close(driver.window)
        check(app.wait(timeout=20) == 0, "exit code 0")
    print("pasted characters: passed")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
