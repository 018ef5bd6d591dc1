#!/usr/bin/env python3
"""Writes the drag lists' default drag picture (Source/Panovex/Resources/pictures/drag-chart.png,
BITMAP 12827 of the view and panel library): 32 x 32 pixels, a small chart of one box joined
to three boxes below it, dark blue on white (white is the picture's transparent colour).

Usage: scripts/make-drag-picture.py (run again only when the picture is to change)."""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Source", "Panovex",
                   "Resources", "pictures", "drag-chart.png")

SIZE = 32
WHITE = (255, 255, 255)
INK = (0, 51, 153)


def picture():
    pixels = [[WHITE] * SIZE for _ in range(SIZE)]

    def box(left, top, width, height):
        for x in range(left, left + width):
            pixels[top][x] = pixels[top + height - 1][x] = INK
        for y in range(top, top + height):
            pixels[y][left] = pixels[y][left + width - 1] = INK

    def line(x0, y0, x1, y1):
        for x in range(min(x0, x1), max(x0, x1) + 1):
            for y in range(min(y0, y1), max(y0, y1) + 1):
                pixels[y][x] = INK

    box(11, 3, 10, 8)          # the manager
    line(15, 11, 15, 16)       # down to the bar
    line(5, 16, 26, 16)        # the bar over the three
    for left in (1, 11, 21):   # the three boxes
        line(left + 4, 16, left + 4, 20)
        box(left, 21, 10, 8)
    return pixels


def png(pixels):
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in pixels)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


with open(OUT, "wb") as out:
    out.write(png(picture()))
