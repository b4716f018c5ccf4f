"""Builds the Debian package, checks it, unpacks it into a scratch root and starts that copy.

Usage:
  check_package.py build CPACK CPACK_CONFIG SCRATCH
  check_package.py contents SCRATCH ASSET_DIR VERSION APP_ID
  check_package.py lintian SCRATCH

"build" makes the package in SCRATCH/out, where the other two find it.
"contents" checks its control fields and files; the unpacked program runs in
the folder its desktop entry's Path= names (inside the scratch root), in an X
server of its own, and must open its main window and end with code 0 when the
window is closed. "lintian" fails on any error or warning lintian reports.
"""

import configparser
import gzip
import os
import shutil
import subprocess
import sys
from pathlib import Path

from xsession import Session, check, pull_without_error_box


def build_package(cpack, config, scratch):
    out = scratch / "out"
    subprocess.run([cpack, "-G", "DEB", "--config", config, "-B", str(out)],
                   check=True, stdout=subprocess.DEVNULL)
    return the_package(scratch)


def the_package(scratch):
    debs = sorted((scratch / "out").glob("*.deb"))
    check(len(debs) == 1, f"cpack made {[d.name for d in debs]}")
    return debs[0]


def scratch_folder(path):
    scratch = Path(path)
    check(scratch.name == "package-test", f"refusing to clear {scratch}")
    return scratch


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
    clauses = [clause.split("(")[0].strip() for clause in fields.get("Depends", "").split(",")]
    check(len(clauses) == len(set(clauses)), f"Depends names a package twice: {fields.get('Depends')}")
    depends = depends_names(fields.get("Depends", ""))
    # The first five come from dpkg-shlibdeps reading the program; the rest are loaded at run time and must be named by hand.
    # Debian 13 renamed some libraries for its 64-bit time_t (libqt6core6t64).
    for name in ("libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6multimedia6", "libc6",
                 "fonts-wine", "fonts-lato", "gstreamer1.0-plugins-base"):
        check(name in depends or f"{name}t64" in depends,
              f"Depends lacks {name}: {fields.get('Depends')}")
    print(f"Depends: {fields['Depends']}")


def check_tree(root, asset_dir, app_id, version):
    files = {p.relative_to(root).as_posix() for p in root.rglob("*") if not p.is_dir()}
    check(all(f.startswith("usr/") and not f.startswith("usr/local/") for f in files),
          f"files outside /usr: {sorted(f for f in files if not f.startswith('usr/'))}")

    program = root / "usr/bin/zembrel"
    check(program.is_file() and os.access(program, os.X_OK), "usr/bin/zembrel is not executable")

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
    check_debian_files(root, version)
    return program, entry


def check_debian_files(root, version):
    """The copyright file, changelog and manual page that Debian's policy asks for."""
    doc = root / "usr/share/doc/zembrel"
    copyright_text = (doc / "copyright").read_text()
    check(copyright_text.startswith("Format: https://www.debian.org/doc/packaging-manuals/"
                                    "copyright-format/1.0/\n"), "copyright is not machine-readable")
    # Every licence a Files paragraph names has a paragraph of its own with the text.
    paragraphs = [p.splitlines() for p in copyright_text.split("\n\n")]
    named, given = set(), set()
    for lines in paragraphs:
        licence = next((l[len("License: "):] for l in lines if l.startswith("License: ")), None)
        if lines[0].startswith("Files: "):
            named.update(licence.split(" and "))
        elif lines[0].startswith("License: ") and len(lines) > 1:
            given.add(licence)
    check(named and named <= given, f"copyright lacks the text of {sorted(named - given)}")
    first_line = gzip.decompress((doc / "changelog.gz").read_bytes()).decode().splitlines()[0]
    check(first_line.startswith(f"zembrel ({version}) "),
          f"changelog's last entry is not version {version}: {first_line}")
    manual = gzip.decompress((root / "usr/share/man/man1/zembrel.1.gz").read_bytes()).decode()
    check(f'"Zembrel {version}"' in manual, "manual page names another version")
    check("@" not in manual, "manual page has an unconfigured @VARIABLE@")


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
        # A whole pull, with its pictures and sounds from the unpacked tree.
        pull_without_error_box(session, window)
        session.close(window)
        code = app.wait(timeout=20)
        output = app.stdout.read().decode(errors="replace")
        check(code == 0, f"exit code {code}; output:\n{output}")



def build(cpack, config, scratch):
    scratch = scratch_folder(scratch)
    shutil.rmtree(scratch, ignore_errors=True)
    scratch.mkdir(parents=True)
    deb = build_package(cpack, config, scratch)
    print(f"{deb.name}: {deb.stat().st_size} bytes")


def contents(scratch, asset_dir, version, app_id):
    scratch = scratch_folder(scratch)
    deb = the_package(scratch)
    check_control(deb, version)

    root = scratch / "root"
    shutil.rmtree(root, ignore_errors=True)
    subprocess.run(["dpkg", "-x", str(deb), str(root)], check=True)
    program, entry = check_tree(root, asset_dir, app_id, version)
    start_copy(root, program, entry)
    print("package unpacks and starts: passed")


def lintian(scratch):
    deb = the_package(scratch_folder(scratch))
    # Info tags are shown for the reader but do not fail the check.
    result = subprocess.run(["lintian", "--fail-on", "error,warning", "--display-info",
                             "--tag-display-limit", "0", str(deb)],
                            capture_output=True, text=True)
    print(result.stdout + result.stderr, end="")
    check(result.returncode == 0, f"lintian reports errors or warnings on {deb.name}")
    print("lintian: no errors or warnings")


if __name__ == "__main__":
    commands = {"build": (build, 3), "contents": (contents, 4), "lintian": (lintian, 1)}
    name = sys.argv[1] if len(sys.argv) > 1 else ""
    check(name in commands and len(sys.argv) == 2 + commands[name][1], __doc__)
    commands[name][0](*sys.argv[2:])
