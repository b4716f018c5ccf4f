"""Text pasted into the pre-password box, as a person would paste it.

1. "€uroőł" (the euro sign and Central European letters) pulls into a
   password that starts with it, with no error box.
2. "a<Tab>b<line feed>c" arrives as "abc" and pulls with no error box.
3. "e" and a combining acute accent, then "t" and the Romanian s with comma
   below, arrive composed as "étș": reel 1 shows the glyph of "é",
   picture for picture, and the password starts with them.

The password is a secret: it is compared, never printed.
"""

import os
import struct
import subprocess
import sys

from Xlib import X

import atspi
from atspi import AccessibilityBus, text, wait_for
from test_user_path import Driver
from xsession import Session, check


def paste(driver, content):
    # xclip keeps serving the clipboard in the background until the X server ends.
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=content.encode(),
                   env=driver.session.env(), check=True, timeout=10)
    driver.click_object(driver.pre_password)
    driver.xdotool("windowfocus", "--sync", driver.window.id)
    driver.xdotool("key", "--clearmodifiers", "ctrl+a", "BackSpace", "ctrl+v")


def no_error_box(session):
    try:
        session.find_window("Zembrel", timeout=0.5)
    except TimeoutError:
        return True
    return False


def pasted(driver, content, kept):
    paste(driver, content)
    wait_for(lambda: text(driver.pre_password) == kept, 10, "the pasted text in the box")
    password = driver.pull_lever()
    check(password.startswith(kept), "the password starts with what was pasted")
    check(no_error_box(driver.session), "the pull ended in the error box")


def bmp_pixels(path):
    """A 24-bit bitmap's size and its pixels as (r, g, b), top row first."""
    with open(path, "rb") as f:
        data = f.read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height = struct.unpack_from("<ii", data, 18)
    bits, = struct.unpack_from("<H", data, 28)
    check(bits == 24, f"{path} has {bits} bits a pixel")
    stride = (width * 3 + 3) & ~3
    rows = range(abs(height)) if height < 0 else range(height - 1, -1, -1)
    pixels = []
    for row in rows:
        at = offset + row * stride
        for x in range(width):
            b, g, r = data[at + 3 * x:at + 3 * x + 3]
            pixels.append((r, g, b))
    return width, abs(height), pixels


def shown_pixels(window, x, y, width, height):
    """What the X server shows of the window there, as (r, g, b), top row first."""
    image = window.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
    data = image.data
    stride = len(data) // height
    return [(data[row * stride + 4 * col + 2], data[row * stride + 4 * col + 1],
             data[row * stride + 4 * col]) for row in range(height) for col in range(width)]


def reel_one_shows(driver, asset_dir, character):
    """Whether reel 1 shows the character's glyph file, at its band's left edge."""
    width, height, glyph = bmp_pixels(os.path.join(asset_dir, "font", f"{ord(character)}.bmp"))
    origin = driver.window.translate_coords(driver.session.dpy.screen().root, 0, 0)
    left, top, band_width, band_height = atspi.extents_on_screen(driver.reel(1))
    band = shown_pixels(driver.window, left + origin.x, top + origin.y, band_width, band_height)
    rows = [band[y * band_width:y * band_width + width] for y in range(band_height)]
    glyph_rows = [glyph[y * width:(y + 1) * width] for y in range(height)]
    return any(rows[y:y + height] == glyph_rows for y in range(band_height - height + 1))


def main(program, asset_dir):
    with AccessibilityBus() as bus, \
            Session(program, asset_dir, extra_env=bus.env()) as session:
        session.start()
        driver = Driver(session, bus)
        pasted(driver, "\u20acuro\u0151\u0142", "\u20acuro\u0151\u0142")
        print("euro and Central European letters: passed")
        pasted(driver, "a\tb\nc", "abc")
        print("tab and line feed: passed")
        pasted(driver, "e\u0301t\u0219", "\u00e9t\u0219")
        check(reel_one_shows(driver, asset_dir, "\u00e9"), "reel 1 shows the glyph of e acute")
        print("e and a combining accent, Romanian s with comma below: passed")
        session.end(driver.window)
    print("pasted characters: passed")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
