"""Started without any display, the program says so in one line and ends with
code 1; --version and --help answer without one.
"""

import os
import subprocess
import sys

from xsession import check

VERSION_LINE = "Zembrel "


def run(program, *args):
    env = {name: value for name, value in os.environ.items()
           if name not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    return subprocess.run([program, *args], env=env, capture_output=True, text=True, timeout=60)


def main(program, asset_dir):
    result = run(program)
    check(result.returncode == 1, f"exit code {result.returncode} without a display")
    lines = result.stderr.splitlines()
    check(lines == ["zembrel: cannot open a display to show the window on"],
          f"not one line on stderr: {result.stderr!r}")
    check(result.stdout == "", f"output on stdout: {result.stdout!r}")
    print("without a display: passed")

    version = run(program, "--version")
    check(version.returncode == 0, f"--version: exit code {version.returncode}")
    check(version.stdout.startswith(VERSION_LINE) and version.stdout.count("\n") == 1,
          f"--version printed {version.stdout!r}")
    help_text = run(program, "--help")
    check(help_text.returncode == 0, f"--help: exit code {help_text.returncode}")
    check(help_text.stdout.startswith("Usage: zembrel"), f"--help printed {help_text.stdout!r}")
    print("--version and --help without a display: passed")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
