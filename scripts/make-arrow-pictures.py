#!/usr/bin/env python3
"""Writes the arrow buttons' chevrons (Source/Panovex/Links/pictures/), compiled into the view
and panel library as its resources:

- chevron-down.bmp (BITMAP 13079): 11 x 6 pixels, 16 colours, a black chevron pointing down;
- chevron-up.bmp (BITMAP 13080): the same chevron pointing up.

Every other pixel is magenta (255, 0, 255), the colour the button leaves transparent.

Usage: scripts/make-arrow-pictures.py (run again only when a picture is to change)."""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Source", "Panovex",
                   "Links", "pictures")

# Top row first; "X" is black, "." magenta.
DOWN = [
    "XX.......XX",
    ".XX.....XX.",
    "..XX...XX..",
    "...XX.XX...",
    "....XXX....",
    ".....X.....",
]

BLACK, MAGENTA = 0, 13
PALETTE = [(0, 0, 0)] * 16
PALETTE[MAGENTA] = (255, 0, 255)


def write_bmp(path, rows):
    width, height = len(rows[0]), len(rows)
    stride = ((width * 4 + 31) // 32) * 4
    pixels = bytearray()
    for row in reversed(rows):  # bottom-up
        line = bytearray(stride)
        for x, mark in enumerate(row):
            index = BLACK if mark == "X" else MAGENTA
            line[x // 2] |= index << 4 if x % 2 == 0 else index
        pixels.extend(line)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(pixels), 2835, 2835,
                       16, 0)
    with open(path, "wb") as out:
        out.write(header + info + palette + pixels)


def main():
    os.makedirs(OUT, exist_ok=True)
    write_bmp(os.path.join(OUT, "chevron-down.bmp"), DOWN)
    write_bmp(os.path.join(OUT, "chevron-up.bmp"), list(reversed(DOWN)))


if __name__ == "__main__":
    main()
