#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT

"""Writes tintwell.bmp, tintwell.ico and tintwell.xpm: the 32 x 32 window icon, 4 bits a
pixel over the standard 16-colour palette. Diagonal five-pixel stripes on cyan, by
d = x + y (y from the top). The .ico holds the same image for the Windows program file;
the .xpm, compiled into the program, is what the window shows, since Qt reads XPM without
looking for image-format plugins."""
import struct
import sys

PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
RED, GREEN, YELLOW, BLUE, MAGENTA, CYAN = 9, 10, 11, 12, 13, 14


def index_at(x, y):
    d = x + y
    for limit, index in ((16, CYAN), (21, BLUE), (26, GREEN), (31, YELLOW),
                         (36, RED), (41, BLUE), (46, MAGENTA)):
        if d < limit:
            return index
    return CYAN


SIZE = 32


def dib(for_icon):
    """The bitmap header, palette and pixels; an icon's DIB is twice as tall, the lower
    half being its all-opaque AND mask."""
    size = SIZE
    row_bytes = size // 2  # already a multiple of four
    pixels = bytearray()
    for y in reversed(range(size)):  # BMP rows run bottom-up
        for x in range(0, size, 2):
            pixels.append(index_at(x, y) << 4 | index_at(x + 1, y))
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    mask = bytes(4 * size) if for_icon else b""  # rows of 32 bits, all opaque
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2 if for_icon else size, 1, 4, 0,
                       row_bytes * size + len(mask), 3780, 3780, 16, 16)
    return info + palette + bytes(pixels) + mask


def bmp():
    body = dib(False)
    offset = 14 + 40 + 16 * 4
    return struct.pack("<2sIHHI", b"BM", 14 + len(body), 0, 0, offset) + body


def ico():
    body = dib(True)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(body), 6 + 16)
    return directory + entry + body


def xpm():
    """A C array: one character a pixel, the palette index in hexadecimal."""
    digits = "0123456789abcdef"
    lines = [f"{SIZE} {SIZE} {len(PALETTE)} 1"]
    lines += [f"{digits[i]} c #{r:02X}{g:02X}{b:02X}" for i, (r, g, b) in enumerate(PALETTE)]
    lines += ["".join(digits[index_at(x, y)] for x in range(SIZE)) for y in range(SIZE)]
    body = ",\n".join(f'    "{line}"' for line in lines)
    # REUSE-IgnoreStart
    return ("/* SPDX-FileCopyrightText: 2026 The Tintwell developers */\n"
            "/* SPDX-License-Identifier: MIT */\n"
            "/* Written by make_icon.py: the window icon, as tintwell.bmp. */\n"
            "static const char *const tintwell_xpm[] = {\n" + body + "};\n").encode()
    # REUSE-IgnoreEnd


if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    for name, data in (("tintwell.bmp", bmp()), ("tintwell.ico", ico()), ("tintwell.xpm", xpm())):
        with open(f"{folder}/{name}", "wb") as f:
            f.write(data)
