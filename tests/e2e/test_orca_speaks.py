"""What Orca, the desktop's screen reader, says of a pull, a swap and a copy.

Orca runs on the test's own display and buses, with its settings in a private
folder, and speaks through a speech-dispatcher of the test's own that uses its
dummy output module with a silent sound driver: nothing is heard, and
speech-dispatcher's log holds every phrase Orca gives it, as soon as it does. The program is driven through its accessible
actions, as Orca's user drives it, and Orca must say:

1. after a pull: "notification <verdict>. Final password <password>", once;
2. a chosen reel: "notification Reel 3 chosen.", once;
3. a swap: "notification Reels 3 and 4 swapped. Final password <password>", once;
4. a copy: "notification Password copied.", once.

Skipped (code 77) where Orca or speech-dispatcher is not installed, or where
another Orca of this user runs: there is one per user, and the test replaces
none. The log holds the password: it is compared, never printed, and deleted with its folder.
"""

import html
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile

from atspi import AccessibilityBus, name, wait_for
from test_user_path import TITLE, WORD, Driver
from xsession import Session, check

ROLE = "notification"
DUMMY_MODULE = "/usr/lib/speech-dispatcher-modules/sd_dummy"
# What speech-dispatcher was given to say, as its log writes it at once: Orca
# sends each phrase as SSML, its words marked.
SPOKEN = re.compile(r"speechd: +\d+:DATA:\|<speak>(.*)</speak>$", re.MULTILINE)
TAG = re.compile(r"<[^>]*>")


def stop(process):
    """Ends a process started in a group of its own, and whatever it started there."""
    if process is None or process.poll() is not None:
        return
    os.killpg(process.pid, signal.SIGTERM)
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()


class AnotherOrca(Exception):
    """Orca would not start: one runs already for this user."""


def another_orca_runs():
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                           stdout=subprocess.DEVNULL, check=False)
    return found.returncode == 0


class Orca:
    """Orca and its speech server, started in folder, stopped on exit."""

    def __init__(self, folder, env):
        self.folder = folder
        self.env = env
        self.speech = None
        self.orca = None
        self.log = os.path.join(folder, "speech-dispatcher.log")

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _start(self):
        home = os.path.join(self.folder, "home")
        config = os.path.join(self.folder, "speech-dispatcher")
        os.makedirs(home)
        shutil.copytree("/etc/speech-dispatcher", config)
        with open(os.path.join(config, "speechd.conf"), "a") as conf:
            conf.write('AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n'
                       'AudioOutputMethod "libao"\n')
        # libao's null driver takes the sound and plays nothing.
        with open(os.path.join(home, ".libao"), "w") as libao:
            libao.write("default_driver=null\n")
        socket = os.path.join(self.folder, "speechd.sock")
        env = dict(self.env, HOME=home, SPEECHD_ADDRESS=f"unix_socket:{socket}")
        self.speech = subprocess.Popen(
            ["speech-dispatcher", "--run-single", "--timeout", "0", "--log-level", "5",
             "--communication-method", "unix_socket", "--socket-path", socket,
             "--config-dir", config, "--log-dir", self.folder],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        wait_for(lambda: os.path.exists(socket) or self.speech.poll() is not None, 10,
                 "speech-dispatcher's socket")
        check(self.speech.poll() is None, "speech-dispatcher runs")
        self.orca = subprocess.Popen(
            ["orca"], env=env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        self.wait_for_speech(lambda spoken: "Screen reader on." in spoken, "Orca to start")

    def spoken(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as log:
                lines = [html.unescape(TAG.sub("", said)) for said in SPOKEN.findall(log.read())]
        except FileNotFoundError:
            return []
        # Orca 43 says a notification's role and text as one phrase; later
        # Orcas (Debian 13's) say the role on its own first.
        joined = []
        for line in lines:
            if joined and joined[-1] == ROLE:
                joined[-1] = f"{ROLE} {line}"
            else:
                joined.append(line)
        return joined

    def wait_for_speech(self, condition, what, timeout=30):
        def look():
            if self.orca.poll() == 1 and not self.spoken():
                raise AnotherOrca()
            if self.orca.poll() is not None:
                raise RuntimeError(f"Orca ended with code {self.orca.returncode}")
            return condition(self.spoken())
        return wait_for(look, timeout, what)

    def __exit__(self, *exc):
        stop(self.orca)
        stop(self.speech)
        return False


def act(accessible, action="Press"):
    interface = accessible.queryAction()
    names = [interface.getName(i) for i in range(interface.nActions)]
    check(action in names, f"{accessible.name!r} offers {names}")
    interface.doAction(names.index(action))


def saying(phrase):
    """Whether a spoken line says phrase: Orca ends a sentence with a full stop."""
    return lambda line: line in (phrase, phrase + ".")


def heard_once(orca, phrase, what):
    """Waits until Orca has said phrase; it must say it once."""
    says = saying(phrase)
    orca.wait_for_speech(lambda spoken: any(map(says, spoken)), what)
    return sum(map(says, orca.spoken())) == 1


def skip_unless_installed(missing):
    """Skipped where the tools are missing, unless scripts/deps.sh was to have installed them."""
    print(f"{missing} is not installed (scripts/deps.sh test installs it)")
    sys.exit(1 if os.environ.get("ZEMBREL_TEST_TOOLS_INSTALLED") else 77)


def main(program, asset_dir):
    for tool in ("orca", "speech-dispatcher"):
        if not shutil.which(tool):
            skip_unless_installed(tool)
    if not os.path.exists(DUMMY_MODULE):
        skip_unless_installed("speech-dispatcher's dummy module")
    if another_orca_runs():
        print("another Orca runs for this user: skipped")
        sys.exit(77)

    folder = tempfile.mkdtemp(prefix="zembrel-orca-")
    try:
        with AccessibilityBus() as bus, \
                Session(program, asset_dir, extra_env=bus.env()) as session:
            session.start()
            driver = Driver(session, bus)
            env = dict(session.env())
            env.update({key: value for key, value in bus.env().items() if value is not None})
            env.update(AT_SPI_BUS_ADDRESS=bus.a11y_address, XDG_RUNTIME_DIR=bus.runtime_dir)
            with Orca(folder, env) as orca:
                driver.secrets = []
                try:
                    checked = speaks(driver, orca)
                except BaseException:
                    checked = None
                    raise
                finally:
                    if not checked or not all(checked):
                        # What Orca said, the password kept out.
                        for phrase in orca.spoken():
                            for secret in driver.secrets:
                                phrase = phrase.replace(secret, "<password>")
                            print("Orca said:", phrase)
                pull_once, chosen, swap_once, copied = checked
                check(pull_once, "Orca said the pull's outcome once")
                check(chosen, "Orca said the chosen reel once")
                check(swap_once, "Orca said the swap once")
                check(copied, "Orca said the copy once")
            session.end(driver.window)
    except AnotherOrca:
        print("another Orca started for this user meanwhile: skipped")
        sys.exit(77)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print("Orca speaks a pull, a swap and a copy: passed")


def speaks(driver, orca):
    """Pulls, chooses, swaps and copies; whether Orca said each once."""
    driver.secrets = []
    # Typing focuses the window; Orca has met the program once it has
    # presented it.
    driver.type_pre_password(WORD)
    heard_once(orca, f"{TITLE} frame", "Orca to present the window")
    act(driver.lever)
    wait_for(lambda: name(driver.scores["Total score"]) != "", 30, "the pull to end")
    password = driver.shown_password()
    swapped = password[:2] + password[3] + password[2] + password[4:]
    driver.secrets = [password, swapped]
    pull = f"notification {name(driver.verdict)}. Final password {password}"
    # Each phrase below is waited for; by the last one, Orca has said all before it.
    act(driver.reel(3))
    chosen = heard_once(orca, "notification Reel 3 chosen", "the chosen reel")
    act(driver.reel(4))
    swap = f"notification Reels 3 and 4 swapped. Final password {swapped}"
    swap_once = heard_once(orca, swap, "the swap")
    act(driver.password, "Copy")
    copied = heard_once(orca, "notification Password copied", "the copy")
    pull_once = sum(map(saying(pull), orca.spoken())) == 1
    return pull_once, chosen, swap_once, copied


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
