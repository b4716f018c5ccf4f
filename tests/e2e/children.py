"""Servers a test starts end with the test, however it ends.

Every process the tests start is made to die with the test's own process: the
kernel sends it SIGKILL when its parent is gone (prctl's PR_SET_PDEATHSIG), so
a test that fails, is killed or crashes leaves no X server, bus or window
manager running.
"""

import ctypes
import os
import signal
import subprocess

_PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(None, use_errno=True)


def dies_with_test():
    """A preexec_fn for subprocess.Popen: the child is killed when the test ends."""
    parent = os.getpid()

    def arrange():
        _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)
        if os.getppid() != parent:  # the test ended before the line above
            os._exit(1)

    return arrange


def processes():
    """{pid: (parent pid, name, state)} of every process now running."""
    found = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", encoding="utf-8", errors="replace") as stat:
                text = stat.read()
        except OSError:
            continue
        name = text[text.index("(") + 1:text.rindex(")")]
        state, parent = text[text.rindex(")") + 2:].split()[:2]
        found[int(entry)] = (int(parent), name, state)
    return found


def children_of(pid):
    """{pid: name} of the live children of a process."""
    return {child: name for child, (parent, name, state) in processes().items()
            if parent == pid and state != "Z"}


def killed_with_test(pid):
    """Kills a process that another started, so beyond dies_with_test's reach,
    when the test ends however it ends: a small watcher, told by the kernel
    when the test is gone, kills it. Returns the watcher, to be killed when
    the process has been ended in order."""
    def arrange():
        _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)

    return subprocess.Popen(
        ["sh", "-c", 'trap "kill -KILL $0; exit" TERM; while :; do sleep 0.2; done', str(pid)],
        preexec_fn=arrange, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL)
