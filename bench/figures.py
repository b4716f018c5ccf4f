"""Start-up, memory and idle figures of the program against a minimal Qt window.

Both run as separate processes under one Xvfb, alternately, several times:
- start-up, in pairs of starts one right after the other, which meet the same
  load on a shared machine: from the moment the process is started to the
  last drawing into its window before the window stays unchanged for a
  second: the first complete painted frame a person sees. The X server
  reports each drawing as it happens (the DAMAGE extension), so nothing is
  polled: reading a large window's picture back takes about 20 ms, which
  polling would add to the larger window only. The pre-password field's
  blinking caret is left out;
- memory: VmRSS from /proc/PID/status, the program's after its first spin (a
  lever pull, waited out until the window is still), the minimal window's once
  it is shown;
- idle: user and system time from /proc/PID/stat over a few seconds of
  nothing happening after the window is shown, and for the program after the
  spin as well.

Start-up is given as the median of the pairs' ratios, memory and idle CPU as
medians of the rounds, each with its goal.
usage: figures.py PROGRAM MINIMAL_WINDOW ASSET_DIR [PAIRS (15) [ROUNDS (3)]]
With ZEMBREL_FIGURES_SCALE=2 both run with Qt scaling by 2, on a screen large
enough for the window at that scale.
"""

import os
import select
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from xsession import Session, caret_box, window_digest  # noqa: E402

from Xlib import X, error  # noqa: E402
from Xlib.ext import damage  # noqa: E402

IDLE_SECONDS = 3.0
TICKS = os.sysconf("SC_CLK_TCK")


def find_mapped(dpy, title):
    for window in dpy.screen().root.query_tree().children:
        try:
            if window.get_wm_name() == title and window.get_attributes().map_state == X.IsViewable:
                return window
        except error.XError:
            pass
    return None


def settle(window, quiet=1.0, timeout=60.0):
    """(time, digest) of every picture read until none changed for quiet seconds."""
    seen = []
    changed = time.monotonic()
    deadline = changed + timeout
    while time.monotonic() < deadline:
        try:
            seen.append((time.monotonic(), window_digest(window)))
        except error.XError:
            pass  # between map and the first expose the server may refuse
        if len(seen) > 1 and seen[-1][1] != seen[-2][1]:
            changed = seen[-1][0]
        if seen and seen[-1][0] - changed >= quiet:
            return seen
        time.sleep(0.005)
    raise TimeoutError("the window kept changing")


def in_caret_box(area, window_width):
    x, y, width, height = caret_box(window_width)
    return (area.x >= x and area.y >= y and area.x + area.width <= x + width
            and area.y + area.height <= y + height)


def start(session, command, cwd, title, quiet=1.0, timeout=60.0):
    """Starts a program; returns (process, window, seconds to the first complete frame)."""
    dpy = session.dpy
    dpy.damage_query_version()
    root = dpy.screen().root
    # Every new top-level window is watched for drawing from its creation on,
    # before the program can map or paint it.
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    dpy.sync()
    drawn = {}  # window id -> time of its latest drawing outside the caret
    window = None
    started = time.monotonic()
    process = subprocess.Popen(command, cwd=cwd, env=session.env(),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while True:
            select.select([dpy.fileno()], [], [], 0.02)
            arrived = time.monotonic()
            while dpy.pending_events():
                event = dpy.next_event()
                if event.type == X.CreateNotify:
                    event.window.damage_create(damage.DamageReportRawRectangles)
                elif event.type == dpy.extension_event.DamageNotify:
                    if not in_caret_box(event.area, event.drawable_geometry.width):
                        drawn[event.drawable.id] = arrived
            if process.poll() is not None:
                raise RuntimeError(f"{command[0]} ended with {process.returncode}")
            if window is None:
                window = find_mapped(dpy, title)
            elif window.id in drawn and time.monotonic() - drawn[window.id] >= quiet:
                return process, window, drawn[window.id] - started
            if time.monotonic() - started > timeout:
                raise TimeoutError(f"{command[0]} kept drawing")
    finally:
        root.change_attributes(event_mask=X.NoEventMask)
        dpy.sync()
        while dpy.pending_events():
            dpy.next_event()


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError("no VmRSS")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def idle_cpu(pid):
    before = cpu_seconds(pid)
    time.sleep(IDLE_SECONDS)
    return cpu_seconds(pid) - before


def stop(session, process, window):
    session.close(window)
    process.wait(timeout=30)


def start_pairs(session, program, minimal, asset_dir, pairs):
    """Start-up seconds of both windows, pair by pair, the order swapped every pair."""
    times = {"program": [], "minimal": []}
    runs = {"program": ([program], "Zembrel V2"), "minimal": ([minimal], "Minimal window")}
    for pair in range(pairs):
        for name in (("minimal", "program") if pair % 2 == 0 else ("program", "minimal")):
            command, title = runs[name]
            process, window, seconds = start(session, command, asset_dir, title)
            times[name].append(seconds)
            stop(session, process, window)
    return times


def main(program, minimal, asset_dir, pairs=15, rounds=3):
    figures = {key: [] for key in ("rss", "rss_min", "idle", "idle_spun", "idle_min")}
    scale = int(os.environ.get("ZEMBREL_FIGURES_SCALE", "1"))
    screen = (1600, 900) if scale == 1 else (1300 * scale, 725 * scale)
    extra_env = {} if scale == 1 else {"QT_SCALE_FACTOR": str(scale)}
    with Session(program, asset_dir, *screen, extra_env) as session:
        times = start_pairs(session, program, minimal, asset_dir, pairs)
        for _ in range(rounds):
            process, window, _ = start(session, [minimal], asset_dir, "Minimal window")
            figures["idle_min"].append(idle_cpu(process.pid))
            figures["rss_min"].append(resident_kib(process.pid))
            stop(session, process, window)

            process, window, _ = start(session, [program], asset_dir, "Zembrel V2")
            figures["idle"].append(idle_cpu(process.pid))
            subprocess.run(["xdotool", "mousemove", "--window", str(window.id), str(1225 * scale),
                            str(150 * scale), "click", "1"], env=session.env(), check=True)
            time.sleep(1.0)  # the lever's frames, before the reels move
            settle(window, quiet=1.5)
            figures["rss"].append(resident_kib(process.pid))
            figures["idle_spun"].append(idle_cpu(process.pid))
            stop(session, process, window)

    # Starts are timed in pairs that follow each other closely, so a pair
    # meets the same load on a shared machine; the median of the pairs'
    # ratios is the figure, and the medians and the fastest starts of each
    # program are shown beside it.
    ratios = [a / b for a, b in zip(times["program"], times["minimal"])]
    ms = {name: [t * 1000 for t in values] for name, values in times.items()}
    print(f"start to first complete frame, {pairs} pairs: ratio {statistics.median(ratios):.2f} "
          f"(median of the pairs; goal <= 1.3)")
    print(f"  program median {statistics.median(ms['program']):.0f} ms, fastest "
          f"{min(ms['program']):.0f} ms; minimal window median "
          f"{statistics.median(ms['minimal']):.0f} ms, fastest {min(ms['minimal']):.0f} ms; "
          f"ratio of medians {statistics.median(ms['program']) / statistics.median(ms['minimal']):.2f}, "
          f"of the fastest {min(ms['program']) / min(ms['minimal']):.2f}")
    m = {key: statistics.median(values) for key, values in figures.items()}
    print(f"resident memory after the first spin ({rounds} rounds, medians): "
          f"{m['rss'] / 1024:.1f} MiB, minimal window {m['rss_min'] / 1024:.1f} MiB, "
          f"ratio {m['rss'] / m['rss_min']:.2f} (goal <= 1.6)")
    print(f"CPU over {IDLE_SECONDS:.0f} s idle: {m['idle'] * 1000:.0f} ms after start, "
          f"{m['idle_spun'] * 1000:.0f} ms after the spin, minimal window "
          f"{m['idle_min'] * 1000:.0f} ms (goal: none)")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3], *(int(arg) for arg in sys.argv[4:6]))
