"""A whole session writes no file: the program runs under strace, a person types
a pre-password, pulls the lever, swaps two reels and closes the window, and no
file is opened for writing, created, renamed, removed or made a folder by the
program. What the system libraries do on their own is listed below with why."""

import os
import re
import subprocess
import sys
import tempfile

from atspi import AccessibilityBus, wait_for
from children import dies_with_test
from test_user_path import TITLE, Driver
from xsession import Session, check

CALLS = ("open,openat,creat,rename,renameat,renameat2,unlink,unlinkat,mkdir,mkdirat,"
         "symlink,symlinkat")
WRITE_FLAGS = ("O_WRONLY", "O_RDWR", "O_CREAT", "O_TRUNC")

# Paths that libraries outside the program open for writing, as patterns over
# the whole path, each with the reason it is no file of the program's.
ALLOWED = [
    # Devices, not files: the null device that GLib and GStreamer open to park
    # standard streams on, and the tty they probe.
    (r"/dev/null", "GLib and GStreamer open the null device"),
    (r"/dev/tty", "terminal probe of the C library"),
    # Mesa opens the render node of a GPU, when one is there, read-write.
    (r"/dev/dri/.*", "Mesa opens the GPU's render node"),
    # GStreamer keeps its plugin registry in the home folder and rewrites it
    # when the installed plugins change; Qt Multimedia starts GStreamer.
    (r".*/\.cache/gstreamer-1\.0(/.*)?", "GStreamer's plugin registry cache"),
    # Fontconfig refreshes its cache of a font folder whose cache is stale.
    (r".*/\.cache/fontconfig(/.*)?", "fontconfig's font cache"),
    # Mesa's shader cache, written when software rendering compiles shaders.
    (r".*/\.cache/mesa_shader_cache(/.*)?", "Mesa's shader cache"),
    # Qt makes its runtime folder when XDG_RUNTIME_DIR is not set (no login
    # session, as under CI), before any code of the program runs.
    (r"/tmp/runtime-[^/]+", "Qt's runtime folder without a login session"),
    # PulseAudio's client library looks for its cookie and runtime folder,
    # making ~/.config for them where there is none. Without XDG_RUNTIME_DIR it
    # makes a runtime folder of a new random name in /tmp at each start, and
    # links it from ~/.config/pulse/<machine id>-runtime.
    (r".*/\.config", "PulseAudio's client library makes the configuration folder"),
    (r".*/\.config/pulse(/.*)?", "PulseAudio's client cookie and runtime link"),
    (r"/tmp/pulse-[A-Za-z0-9]+", "PulseAudio's runtime folder without XDG_RUNTIME_DIR"),
    (r"/run/user/\d+/pulse(/.*)?", "PulseAudio's runtime folder"),
]

CALL = re.compile(r"^(?P<pid>\d+)\s+(?P<call>\w+)\((?P<args>.*)\)\s+=\s+(?P<result>-?\d+|\?)")


def writes(trace):
    """(call, path, line) for every call in the trace that could change a file."""
    pending = {}
    for raw in open(trace, encoding="utf-8", errors="replace"):
        line = raw.rstrip("\n")
        # strace -f splits a call that another thread interrupts; join the halves.
        unfinished = re.match(r"^(\d+)\s+(.*)\s<unfinished \.\.\.>$", line)
        if unfinished:
            pending[unfinished.group(1)] = unfinished.group(2)
            continue
        resumed = re.match(r"^(\d+)\s+<\.\.\. \w+ resumed>(.*)$", line)
        if resumed:
            line = f"{resumed.group(1)} {pending.pop(resumed.group(1), '')}{resumed.group(2)}"
        match = CALL.match(line)
        if not match or match.group("call") not in CALLS.split(","):
            continue
        call, args = match.group("call"), match.group("args")
        paths = re.findall(r'"((?:[^"\\]|\\.)*)"', args)
        if not paths:
            continue
        if call in ("open", "openat") and not any(flag in args for flag in WRITE_FLAGS):
            continue
        for path in paths:
            yield call, path, line


def allowed(path, runtime_dir=None):
    """Whether a path is one a library writes; with XDG_RUNTIME_DIR set, Qt
    checks that folder and PulseAudio's client library keeps its own in it."""
    if runtime_dir and re.fullmatch(re.escape(runtime_dir) + r"(/pulse(/.*)?)?", path):
        return True
    return any(re.fullmatch(pattern, path) for pattern, _ in ALLOWED)


def session_writes(program, asset_dir, runtime_dir, home):
    """The writes of one whole session, XDG_RUNTIME_DIR set to runtime_dir or,
    with None, unset; HOME is a fresh folder of the test's."""
    with tempfile.TemporaryDirectory() as scratch, AccessibilityBus() as bus:
        extra_env = dict(bus.env(), HOME=home, XDG_RUNTIME_DIR=runtime_dir,
                         XDG_CONFIG_HOME=None, XDG_CACHE_HOME=None, PULSE_SERVER=None)
        with Session(program, asset_dir, extra_env=extra_env) as session:
            trace = os.path.join(scratch, "trace")
            output = open(os.path.join(scratch, "output"), "w+b")
            env = session.env()
            if "ASAN_OPTIONS" in env:
                # LeakSanitizer cannot run under ptrace; the other tests check leaks.
                env["ASAN_OPTIONS"] += ":detect_leaks=0"
            session.app = subprocess.Popen(
                ["strace", "-f", "-qq", "-e", f"trace={CALLS}", "-o", trace, program],
                cwd=asset_dir, env=env, stdout=output, stderr=subprocess.STDOUT,
                preexec_fn=dies_with_test())
            window = session.find_window(TITLE, timeout=90)
            driver = Driver(session, bus)
            driver.type_pre_password("abcdefghij")
            driver.pull_lever()
            driver.click_reel(1)
            driver.click_reel(2)
            wait_for(lambda: driver.shown_password() == "bacdefghij", 10, "the swap")

            session.close(window)
            code = session.app.wait(timeout=90)
            output.seek(0)
            check(code == 0, f"exit code {code}: {output.read().decode(errors='replace')[-2000:]}")
            check(os.path.getsize(trace) > 0, "strace recorded nothing")
            return list(writes(trace))


def check_case(program, asset_dir, case):
    """One session, with XDG_RUNTIME_DIR set ("set") or unset ("unset")."""
    with tempfile.TemporaryDirectory() as scratch:
        runtime_dir = os.path.join(scratch, "runtime")
        os.mkdir(runtime_dir, 0o700)
        runtime = runtime_dir if case == "set" else None
        home = os.path.join(scratch, "home")
        os.mkdir(home)
        found = session_writes(program, asset_dir, runtime, home)
        unexplained = [(call, path, line) for call, path, line in found
                       if not allowed(path, runtime)]
        for call, path, line in unexplained:
            print(f"{call} {path}: {line}", file=sys.stderr)
        check(not unexplained, f"XDG_RUNTIME_DIR {case}: {len(unexplained)} unexplained writes, "
              "listed above")
        paths = sorted({path.replace(home, "~").replace(runtime_dir, "$XDG_RUNTIME_DIR")
                        for _, path, _ in found})
        print(f"XDG_RUNTIME_DIR {case}: {len(found)} writes by system libraries, all explained:")
        for path in paths:
            print(f"    {path}")


def main(program, asset_dir):
    # Each case in a process of its own: the accessibility library binds to
    # the first bus it is imported with.
    for case in ("set", "unset"):
        result = subprocess.run([sys.executable, __file__, program, asset_dir, case],
                                check=False, timeout=300)
        check(result.returncode == 0, f"the session with XDG_RUNTIME_DIR {case} failed")
    print("writes no file: passed")


if __name__ == "__main__":
    if len(sys.argv) > 3:
        check_case(sys.argv[1], sys.argv[2], sys.argv[3])
    else:
        main(sys.argv[1], sys.argv[2])
