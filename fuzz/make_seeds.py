"""Writes the small seed corpus of the fuzz targets into corpus/<target>/.

The seeds are a few valid files of each kind the program reads and a few
damaged ones, kept tiny so that the fuzzer mutates them quickly. Run it again
after changing it; the files it writes are committed.
"""

import os
import struct
import sys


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
