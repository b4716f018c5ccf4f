"""The NSIS installer, run silently (/S) under Wine, puts the program, its DLLs, its
asset folder and its Start-menu shortcut in place; the uninstaller, run silently,
takes all of it away again.

Arguments: wine.sh, cpack, CPackConfig.cmake, a work folder, the package's file
name without suffix. The installer beside CPackConfig.cmake (scripts/windows.sh
leaves it there) is tested; without one, cpack makes one in the work folder.
"""

import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from xsession import check  # noqa: E402

# NSIS takes the rest of its command line as the folder: no spaces, which Wine would quote.
INSTALL_DIR = "C:\\ZembrelTest"
EXPECTED = ["zembrel.exe", "Qt6Core.dll", "Qt6Gui.dll", "Qt6Widgets.dll",
            "libstdc++-6.dll", "libgcc_s_seh-1.dll", "libwinpthread-1.dll",
            "platforms/qwindows.dll", "styles/qwindowsvistastyle.dll",
            "assets/spinreel1.bmp", "assets/Lucky_seven.wav", "assets/font/65.bmp",
            "licenses/Zembrel.txt", "licenses/LGPL-3.txt", "Uninstall.exe"]


def main(wine, cpack, config, work, package):
    installer = os.path.join(os.path.dirname(config), package + ".exe")
    if not os.path.isfile(installer):
        shutil.rmtree(work, ignore_errors=True)
        os.makedirs(work)
        subprocess.run([cpack, "--config", config, "-G", "NSIS", "-B", work], check=True,
                       stdout=subprocess.DEVNULL, timeout=240)
        installer = os.path.join(work, package + ".exe")
    check(os.path.isfile(installer), f"no installer {installer}")

    prefix = os.environ.get("ZEMBREL_WINEPREFIX") or os.path.join(work, "wine")
    env = dict(os.environ, ZEMBREL_WINEPREFIX=prefix)
    env.pop("DISPLAY", None)
    drive_c = os.path.join(prefix, "drive_c")

    def run(*command):
        subprocess.run([wine, *command], env=env, check=True, timeout=240,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    # The prefix is made on the first run; only then is drive C there.
    run("cmd", "/c", "exit")
    target = os.path.join(drive_c, INSTALL_DIR[3:])
    shutil.rmtree(target, ignore_errors=True)
    run(installer, "/S", "/D=" + INSTALL_DIR)
    for name in EXPECTED:
        check(os.path.isfile(os.path.join(target, name)), f"{name} not installed")

    menus = [os.path.join(root, name) for root, _, names in os.walk(drive_c)
             for name in names if name == "Zembrel.lnk"]
    check(len(menus) == 1, f"Start-menu shortcuts: {menus}")
    with open(menus[0], "rb") as link:
        shortcut = link.read()
    # A shell link stores its working folder as a counted UTF-16 string.
    working = (INSTALL_DIR + "\\assets").encode("utf-16-le")
    check(working in shortcut, "the shortcut does not start the program in its asset folder")

    # The uninstaller copies itself away and returns at once; the copy removes the folder.
    run(os.path.join(INSTALL_DIR, "Uninstall.exe"), "/S")
    deadline = time.monotonic() + 120
    while (os.path.exists(target) or os.path.exists(menus[0])) and time.monotonic() < deadline:
        time.sleep(1)
    left = [os.path.join(root, name) for root, _, names in os.walk(target) for name in names]
    check(not os.path.exists(target), f"left after uninstalling: {left}")
    check(not os.path.exists(menus[0]), "the Start-menu shortcut is left after uninstalling")
    print("Windows installer under Wine: passed")


if __name__ == "__main__":
    main(*sys.argv[1:6])
