# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
"""WCAG contrast of text boxes in a window grab.

Usage: contrast.py IMAGE.ppm NAME:LEFT,TOP,WIDTH,HEIGHT...

Prints one line per box: NAME RATIO BACKGROUND TEXT (colours as RRGGBB). The box's
commonest colour is its background; of the colours covering at least 4 pixels, the
one farthest from it in luminance is the text. A box with one colour only prints a
ratio of 1.00 and "-" for the text.
"""

import sys
from collections import Counter


def read_ppm(path):
    with open(path, "rb") as stream:
        data = stream.read()
    fields = []
    position = 0
    while len(fields) < 4:
        while data[position:position + 1].isspace():
            position += 1
        if data[position:position + 1] == b"#":
            while data[position:position + 1] not in (b"\n", b""):
                position += 1
            continue
        start = position
        while not data[position:position + 1].isspace():
            position += 1
        fields.append(data[start:position])
    if fields[0] != b"P6" or int(fields[3]) != 255:
        sys.exit("contrast.py: %s is not an 8-bit binary PPM" % path)
    width, height = int(fields[1]), int(fields[2])
    pixels = data[position + 1:]
    return width, height, pixels


def channel(value):
    value /= 255.0
    return value / 12.92 if value <= 0.04045 else ((value + 0.055) / 1.055) ** 2.4


def luminance(colour):
    red, green, blue = colour
    return 0.2126 * channel(red) + 0.7152 * channel(green) + 0.0722 * channel(blue)


def ratio(first, second):
    lighter, darker = sorted((luminance(first), luminance(second)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


def main():
    width, height, pixels = read_ppm(sys.argv[1])
    for argument in sys.argv[2:]:
        name, box = argument.split(":")
        left, top, box_width, box_height = (int(number) for number in box.split(","))
        counts = Counter()
        for y in range(max(top, 0), min(top + box_height, height)):
            row = (y * width) * 3
            for x in range(max(left, 0), min(left + box_width, width)):
                offset = row + x * 3
                counts[tuple(pixels[offset:offset + 3])] += 1
        background = counts.most_common(1)[0][0]
        candidates = [colour for colour, count in counts.items() if count >= 4]
        text = max(candidates, key=lambda c: abs(luminance(c) - luminance(background)))
        hex_of = lambda c: "%02X%02X%02X" % c
        shown = hex_of(text) if text != background else "-"
        print("%s %.2f %s %s" % (name, ratio(background, text), hex_of(background), shown))


if __name__ == "__main__":
    main()
