"""Started from any folder, the program finds its pictures and sounds, and
leaves no process behind.

1. Started in an empty folder, outside any desktop session (no session bus),
   the build's program finds the asset folder beside its own and a lever pull
   runs without an error. Once it has ended, no process it started is left,
   and no session bus was started on its behalf.
2. Started in an empty folder, a lever pull gives the ten characters.
3. A copy of the program with no asset folder anywhere near it opens its
   window all the same; the first pull reports the first file it needs, the
   lever's first frame, in the error box, and the window stays. Closed, the
   program ends with code 0.
"""

import os
import shutil
import subprocess
import sys
import tempfile

from Xlib.error import XError

from atspi import AccessibilityBus, find_all, name, wait_for
from test_user_path import Driver
from xsession import Session, check, pull_without_error_box

PRE_PASSWORD = "abcdefghij"


def processes():
    """Every process now running: pid to its command name."""
    found = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/comm") as comm:
                    found[int(entry)] = comm.read().strip()
            except OSError:
                pass
    return found


def environment(pid):
    """The environment a process was started with; empty once it has gone."""
    try:
        with open(f"/proc/{pid}/environ", "rb") as env:
            pairs = env.read().split(b"\0")
    except OSError:
        return {}
    return dict(pair.decode(errors="replace").split("=", 1) for pair in pairs if b"=" in pair)


def descendants(pid):
    """The processes whose parent chain leads to pid."""
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    parents[int(entry)] = int(stat.read().rsplit(")", 1)[1].split()[1])
            except (OSError, IndexError, ValueError):
                pass
    found, frontier = set(), {pid}
    while frontier:
        frontier = {child for child, parent in parents.items() if parent in frontier} - found
        found |= frontier
    return found


def runs_from_an_empty_folder(program, asset_dir, empty):
    before = processes()
    runtime = tempfile.mkdtemp(prefix="zembrel-runtime-")
    # No session bus: neither an address nor a bus in the runtime folder.
    env = {"DBUS_SESSION_BUS_ADDRESS": None, "XDG_RUNTIME_DIR": runtime}
    with Session(program, empty, extra_env=env) as session:
        display = session.display_name
        app = session.start()
        window = session.find_window("Zembrel V2")
        pull_without_error_box(session, window)
        children = descendants(app.pid)
        session.end(window)
    shutil.rmtree(runtime, ignore_errors=True)
    # Helpers of the program's own go with it, if not at once.
    try:
        wait_for(lambda: not [pid for pid in children if pid in processes()], 5,
                 "the program's helpers to end")
    except TimeoutError:
        pass
    left = [pid for pid in children if pid in processes()]
    check(not left, f"processes left behind: {[processes().get(pid) for pid in left]}")
    # libdbus's autolaunch runs dbus-launch for the program's X display, and
    # it stays behind; tests running beside this one start buses of their
    # own, for other displays.
    new_buses = [pid for pid, comm in processes().items()
                 if pid not in before and comm in ("dbus-daemon", "dbus-launch")
                 and environment(pid).get("DISPLAY") == display]
    check(not new_buses, f"a session bus was started on the program's behalf: {new_buses}")
    print("started elsewhere: passed")


def pull_gives_ten_characters(bus, program, empty):
    with Session(program, empty, extra_env=bus.env()) as session:
        session.start()
        driver = Driver(session, bus)
        driver.type_pre_password(PRE_PASSWORD)
        check(driver.pull_lever() == PRE_PASSWORD, "the pull shows the pre-password")
        session.end(driver.window)
    print("pull from an empty folder: passed")


def reports_the_missing_file_at_the_first_pull(bus, program, scratch):
    alone = os.path.join(scratch, "alone", "bin")
    os.makedirs(alone)
    copy = os.path.join(alone, "zembrel")
    shutil.copy2(program, copy)
    empty = os.path.join(scratch, "empty")
    with Session(copy, empty, extra_env=bus.env()) as session:
        app = session.start()
        driver = Driver(session, bus)
        driver.click_object(driver.lever)
        box = session.find_window("Zembrel")
        message = wait_for(
            lambda: next((obj for obj in find_labels(bus.application("Zembrel"))
                          if name(obj).startswith("Cannot open file")), None),
            10, "the error box's message")
        text = name(message)
        check(text.startswith('Cannot open file "arm2.bmp"'),
              f"the box names the lever's first frame: {text}")
        session.close(box)
        wait_for(lambda: not showing_a_window(session, "Zembrel"), 10, "the box to close")
        check(app.poll() is None, "the program ended with the box")
        check(showing_a_window(session, "Zembrel V2"), "the window closed with the box")
        session.end(driver.window)
    print("no asset folder: passed")


def showing_a_window(session, title):
    while True:
        try:
            session.find_window(title, timeout=0.2)
            return True
        except TimeoutError:
            return False
        except XError:
            pass  # a window went away while it was looked at: look again


def find_labels(root):
    return find_all(root, role="label")


def main(program, asset_dir):
    with tempfile.TemporaryDirectory() as scratch:
        empty = os.path.join(scratch, "empty")
        os.makedirs(empty)
        runs_from_an_empty_folder(program, asset_dir, empty)
        # The screen reader's library talks to the first bus it is given:
        # one bus for the rest.
        with AccessibilityBus() as bus:
            pull_gives_ten_characters(bus, program, empty)
            reports_the_missing_file_at_the_first_pull(bus, program, scratch)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
