"""Writes the small seed corpus of the fuzz targets into corpus/<target>/.

The seeds are a few valid files of each kind the program reads and a few
damaged ones, kept tiny so that the fuzzer mutates them quickly. Run it again
after changing it; the files it writes are committed.
"""

import os
import struct
import sys


def bmp(width, height, bits, compression=0, palette=None, pixels=None, header=40,
        masks=b""):
    stride = (width * bits + 31) // 32 * 4
    palette = palette if palette is not None else (
        bytes(4 * (1 << bits)) if bits <= 8 else b"")
    pixels = pixels if pixels is not None else bytes(range(256)) * 8
    pixels = pixels[:stride * abs(height)] if compression in (0, 3) else pixels
    if header == 12:
        info = struct.pack("<IHHHH", 12, width, height, 1, bits)
    else:
        info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression,
                           len(pixels), 2835, 2835, 0, 0)
    offset = 14 + len(info) + len(masks) + len(palette)
    size = offset + len(pixels)
    return b"BM" + struct.pack("<IHHI", size, 0, 0, offset) + info + masks + palette + pixels


def wav(channels=1, rate=8000, bits=8, frames=8, extra=b"", tag=1):
    block = channels * bits // 8
    fmt = struct.pack("<HHIIHH", tag, channels, rate, rate * block, block, bits)
    data = bytes(range(frames * block))
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + extra
    body += b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def utf16(text):
    return text.encode("utf-16-le", "surrogatepass")


def seeds():
    rle8 = bytes([2, 5, 0, 0, 3, 1, 0, 1, 4, 7, 0, 1])
    rle4 = bytes([4, 0x12, 0, 0, 4, 0x34, 0, 1])
    yield "bmp", "24-bit", bmp(3, 2, 24)
    yield "bmp", "32-bit top-down", bmp(2, -2, 32)
    yield "bmp", "8-bit palette", bmp(4, 3, 8)
    yield "bmp", "1-bit palette", bmp(9, 2, 1, palette=b"\0\0\0\0\xff\xff\xff\0")
    yield "bmp", "4-bit run-length", bmp(4, 2, 4, compression=2, pixels=rle4)
    yield "bmp", "8-bit run-length", bmp(7, 2, 8, compression=1, pixels=rle8)
    yield "bmp", "16-bit bitfields", bmp(
        2, 2, 16, compression=3, masks=struct.pack("<III", 0xF800, 0x07E0, 0x001F))
    yield "bmp", "core header", bmp(2, 2, 24, header=12)
    yield "bmp", "cut short", bmp(3, 2, 24)[:60]
    yield "bmp", "huge declared size", bmp(3, 2, 24)[:18] + struct.pack("<ii", 16384, 2048) + bmp(3, 2, 24)[26:]
    yield "wav", "8-bit mono", wav()
    yield "wav", "16-bit stereo", wav(channels=2, bits=16, rate=44100)
    yield "wav", "24-bit with a list chunk", wav(bits=24, extra=b"LIST\x05\0\0\0INFOa\0")
    yield "wav", "compressed", wav(tag=2)
    yield "wav", "data cut short", wav()[:-3]
    yield "password", "empty", b""
    yield "password", "short", utf16("abc")
    yield "password", "common password", utf16("1234567890")
    yield "password", "every class", utf16("Zq!0 d~\u00e9&x")
    yield "password", "ten digits", utf16("1234568912")
    yield "password", "lone surrogates", utf16("ab\ud800cdefgh\udfffij")
    yield "password", "long", utf16("correct horse battery staple")


def main(out):
    for target, name, data in seeds():
        folder = os.path.join(out, target)
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, name.replace(" ", "-")), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus"))
