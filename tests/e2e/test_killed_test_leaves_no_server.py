"""A test program killed outright leaves no server of its own behind: the sound
test is killed with SIGKILL while its PulseAudio server and its recorder run,
and both are gone soon after, as are the X server, window manager and buses of
an end-to-end session whose test is killed the same way."""

import os
import signal
import subprocess
import sys
import time

from children import children_of
from xsession import check

SESSION = """
import sys, time
from atspi import AccessibilityBus
from test_user_path import TITLE
from xsession import Session
with AccessibilityBus() as bus, Session(sys.argv[1], sys.argv[2], extra_env=bus.env(),
                                        window_manager="openbox") as session:
    session.start()
    session.find_window(TITLE, timeout=60)
    print("up", flush=True)
    time.sleep(600)
"""


def descendants(pid):
    """{pid: name} of a process's children and theirs."""
    found = {}
    for child, name in children_of(pid).items():
        found[child] = name
        found.update(descendants(child))
    return found


def kill_and_check(process, wanted, what):
    """Waits until the process runs everything named in wanted, kills it outright,
    and checks that all it had started ends."""
    deadline = time.monotonic() + 60
    started = {}
    while not wanted <= set(started.values()):
        check(process.poll() is None, f"{what} ended early with code {process.returncode}")
        check(time.monotonic() < deadline, f"{what} did not start {sorted(wanted)}: {started}")
        time.sleep(0.1)
        started = descendants(process.pid)
    os.kill(process.pid, signal.SIGKILL)
    process.wait()
    deadline = time.monotonic() + 10
    left = started
    while left and time.monotonic() < deadline:
        time.sleep(0.1)
        running = children_of(1) | {pid: name for pid, name in started.items()
                                    if os.path.exists(f"/proc/{pid}")}
        left = {pid: name for pid, name in started.items() if pid in running}
    for pid in left:  # not to leave them to the next run
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    check(not left, f"{what} killed left running: {sorted(left.values())}")
    print(f"{what}: killed; {', '.join(sorted(set(started.values())))} ended with it")


def main(program, asset_dir):
    sound_test = os.path.join(os.path.dirname(program), "tst_soundoutput")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    # The test that restarts the server runs its recorder for a while.
    sound = subprocess.Popen([sound_test, "soundAfterTheServerRestarts"], env=env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    kill_and_check(sound, {"pulseaudio", "parec"}, "the sound test")

    session = subprocess.Popen([sys.executable, "-c", SESSION, program, asset_dir],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    check(session.stdout.readline().strip() == "up", "the session did not come up")
    kill_and_check(session, {"Xvfb", "openbox", "dbus-daemon", "zembrel"},
                   "an end-to-end session")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
