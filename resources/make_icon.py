#!/usr/bin/env python3
"""Writes tintwell.bmp: the 32 x 32 window icon, 4 bits a pixel over the standard
16-colour palette. Diagonal five-pixel stripes on cyan, by d = x + y (y from the top)."""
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


def bmp():
    size = 32
    row_bytes = size // 2  # already a multiple of four
    pixels = bytearray()
    for y in reversed(range(size)):  # BMP rows run bottom-up
        for x in range(0, size, 2):
            pixels.append(index_at(x, y) << 4 | index_at(x + 1, y))
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, size, size, 1, 4, 0, row_bytes * size,
                       3780, 3780, 16, 16)
    return header + info + palette + bytes(pixels)


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "tintwell.bmp"
    with open(out, "wb") as f:
        f.write(bmp())
