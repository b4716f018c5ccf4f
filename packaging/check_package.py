"""Builds the Debian package, unpacks it into a scratch root and starts that copy.

Usage: check_package.py CPACK CPACK_CONFIG SCRATCH ASSET_DIR VERSION APP_ID

The unpacked program runs in the folder its desktop entry's Path= names (inside
the scratch root), in an X server of its own, and must open its main window and
end with code 0 when the window is closed.
"""

import configparser
import os
import shutil
import subprocess
import sys
import time
from pathlib import Path

from xsession import Session, check


def build_package(cpack, config, scratch):
    out = scratch / "out"
    subprocess.run([cpack, "-G", "DEB", "--config", config, "-B", str(out)],
                   check=True, stdout=subprocess.DEVNULL)
    debs = sorted(out.glob("*.deb"))
    check(len(debs) == 1, f"cpack made {[d.name for d in debs]}")
    return debs[0]


def control_fields(deb):
    text = subprocess.run(["dpkg-deb", "--field", str(deb)], check=True,
                          capture_output=True, text=True).stdout
    fields = {}
    for line in text.splitlines():
        if line and not line[0].isspace() and ":" in line:
            key, value = line.split(":", 1)
            fields[key] = value.strip()
    return fields


def depends_names(depends):
    """The package names of a Depends field, alternatives included."""
    names = set()
    for clause in depends.split(","):
        for alternative in clause.split("|"):
            names.add(alternative.split("(")[0].strip())
    return names


def check_control(deb, version):
    fields = control_fields(deb)
    check(deb.name == f"zembrel_{version}_amd64.deb", f"package file {deb.name}")
    check(fields.get("Package") == "zembrel", f"Package: {fields.get('Package')}")
    check(fields.get("Version") == version, f"Version: {fields.get('Version')}")
    check(fields.get("Section") == "utils", f"Section: {fields.get('Section')}")
    check("<" in fields.get("Maintainer", ""), f"Maintainer: {fields.get('Maintainer')}")
    depends = depends_names(fields.get("Depends", ""))
    # The first three come from dpkg-shlibdeps reading the program; the rest
    # are loaded at run time and must be named by hand.
    for name in ("libqt6core6", "libqt6widgets6", "libc6",
                 "fonts-wine", "fonts-lato", "libqt6gui6", "libqt6multimedia6",
                 "gstreamer1.0-plugins-base"):
        check(name in depends, f"Depends lacks {name}: {fields.get('Depends')}")
    print(f"Depends: {fields['Depends']}")


def check_tree(root, asset_dir, app_id):
    files = {p.relative_to(root).as_posix() for p in root.rglob("*") if not p.is_dir()}
    check(all(f.startswith("usr/") and not f.startswith("usr/local/") for f in files),
          f"files outside /usr: {sorted(f for f in files if not f.startswith('usr/'))}")

    program = root / "usr/bin/zembrel"
    check(program.is_file() and os.access(program, os.X_OK), "usr/bin/zembrel is not executable")
    check((root / "usr/lib/zembrel/zembrel_sound.so").is_file(), "no usr/lib/zembrel/zembrel_sound.so")

    installed_assets = root / "usr/share/zembrel/assets"
    built = {p.relative_to(asset_dir).as_posix() for p in Path(asset_dir).rglob("*") if p.is_file()}
    packaged = {p.relative_to(installed_assets).as_posix()
                for p in installed_assets.rglob("*") if p.is_file()}
    check(packaged == built, f"asset folder differs: missing {sorted(built - packaged)[:5]}, "
                             f"extra {sorted(packaged - built)[:5]}")
    for name in ("spinreel1.bmp", "font/65.bmp", "font/goldstar1.bmp", "Lucky_seven.wav"):
        check(name in packaged, f"asset {name} missing")

    png = root / f"usr/share/icons/hicolor/32x32/apps/{app_id}.png"
    check(png.is_file(), f"{png} missing")
    header = png.read_bytes()[:24]
    check(header[:8] == b"\x89PNG\r\n\x1a\n", "32-pixel icon is not a PNG")
    size = (int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big"))
    check(size == (32, 32), f"32-pixel icon is {size}")
    svg = root / f"usr/share/icons/hicolor/scalable/apps/{app_id}.svg"
    check(svg.is_file() and b"<svg" in svg.read_bytes(), f"{svg} missing or not SVG")

    metainfo = root / f"usr/share/metainfo/{app_id}.metainfo.xml"
    check(metainfo.is_file(), f"{metainfo} missing")
    check(f"<launchable type=\"desktop-id\">{app_id}.desktop</launchable>" in metainfo.read_text(),
          "metainfo does not launch the desktop entry")

    desktop = root / f"usr/share/applications/{app_id}.desktop"
    check(desktop.is_file(), f"{desktop} missing")
    subprocess.run(["desktop-file-validate", str(desktop)], check=True)
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str
    parser.read(desktop)
    entry = parser["Desktop Entry"]
    check(entry.get("Exec") == "zembrel", f"Exec={entry.get('Exec')}")
    check(entry.get("Icon") == app_id, f"Icon={entry.get('Icon')}")
    check(entry.get("Path") == "/usr/share/zembrel/assets", f"Path={entry.get('Path')}")
    return program, entry


def start_copy(root, program, entry):
    """Starts the unpacked program where its desktop entry says, pulls the lever, then closes it."""
    work_dir = root / entry["Path"].lstrip("/")
    check(work_dir.is_dir(), f"Path={entry['Path']} is not in the package")
    with Session(str(program), str(work_dir)) as session:
        app = session.start()
        window = session.find_window("Zembrel V2")
        wm_class = window.get_wm_class()
        check(wm_class is not None and wm_class[1] == entry.get("StartupWMClass"),
              f"window class {wm_class}, entry says {entry.get('StartupWMClass')}")
        # The spin opens the first sound, which loads the sound plugin from
        # the unpacked tree; it takes about three seconds.
        subprocess.run(["xdotool", "mousemove", "--window", str(window.id), "1225", "150",
                        "click", "1"], env=session.env(), check=True)
        time.sleep(5)
        session.close(window)
        code = app.wait(timeout=20)
        output = app.stdout.read().decode(errors="replace")
        check(code == 0, f"exit code {code}; output:\n{output}")
        check("plays no sound" not in output, f"the sound plugin did not load:\n{output}")


def main(cpack, config, scratch, asset_dir, version, app_id):
    scratch = Path(scratch)
    check(scratch.name == "package-test", f"refusing to clear {scratch}")
    shutil.rmtree(scratch, ignore_errors=True)
    scratch.mkdir(parents=True)

    deb = build_package(cpack, config, scratch)
    print(f"{deb.name}: {deb.stat().st_size} bytes")
    check_control(deb, version)

    root = scratch / "root"
    subprocess.run(["dpkg", "-x", str(deb), str(root)], check=True)
    program, entry = check_tree(root, asset_dir, app_id)
    start_copy(root, program, entry)
    print("package builds, unpacks and starts: passed")


if __name__ == "__main__":
    main(*sys.argv[1:7])
