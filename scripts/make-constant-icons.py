#!/usr/bin/env python3
"""Writes the icons of the constants table's rows (Source/Panovex/Resources/pictures/
constant-types.png, BITMAP 11195 of the view and panel library): a strip of eight 16 x 16
icons in 24-bit colour, white where nothing is drawn. The table shows icon 1 for a number,
5 for a text, 6 for a date, 7 for a percentage and 0 for any other type; 2 to 4 are unused.

Usage: scripts/make-constant-icons.py (run again only when an icon is to change)."""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Source", "Panovex",
                   "Resources", "pictures", "constant-types.png")

# Top row first, 16 characters a row; "." white, letters the colours below.
COLOURS = {".": (255, 255, 255), "k": (64, 64, 64), "b": (30, 90, 200), "g": (30, 140, 60),
           "r": (200, 40, 40), "o": (230, 130, 20), "l": (200, 200, 200)}
BLANK = ["................"] * 16
OTHER = ["................",
         "................",
         "...llllllllll...",
         "...l........l...",
         "...l........l...",
         "...l...kk...l...",
         "...l..k..k..l...",
         "...l.....k..l...",
         "...l....k...l...",
         "...l...k....l...",
         "...l........l...",
         "...l...k....l...",
         "...l........l...",
         "...llllllllll...",
         "................",
         "................"]
NUMBER = ["................",
          "................",
          ".....b....b.....",
          ".....b....b.....",
          "...bbbbbbbbbb...",
          ".....b....b.....",
          ".....b....b.....",
          "....b....b......",
          "....b....b......",
          "..bbbbbbbbbb....",
          "....b....b......",
          "....b....b......",
          "...b....b.......",
          "...b....b.......",
          "................",
          "................"]
TEXT = ["................",
        "................",
        "..gggggggggggg..",
        "..gggggggggggg..",
        "..gg...gg...gg..",
        ".......gg.......",
        ".......gg.......",
        ".......gg.......",
        ".......gg.......",
        ".......gg.......",
        ".......gg.......",
        ".......gg.......",
        "......gggg......",
        "................",
        "................",
        "................"]
DATE = ["................",
        "....k......k....",
        "..rrkrrrrrrkrr..",
        "..rrrrrrrrrrrr..",
        "..k..........k..",
        "..k.kk.kk.kk.k..",
        "..k.kk.kk.kk.k..",
        "..k..........k..",
        "..k.kk.kk.kk.k..",
        "..k.kk.kk.kk.k..",
        "..k..........k..",
        "..k.kk.kk....k..",
        "..k.kk.kk....k..",
        "..kkkkkkkkkkkk..",
        "................",
        "................"]
PERCENT = ["................",
           "................",
           "..ooo.......oo..",
           "..o.o......oo...",
           "..ooo.....oo....",
           ".........oo.....",
           "........oo......",
           ".......oo.......",
           "......oo........",
           ".....oo.........",
           "....oo.....ooo..",
           "...oo......o.o..",
           "..oo.......ooo..",
           "................",
           "................",
           "................"]
ICONS = [OTHER, NUMBER, BLANK, BLANK, BLANK, TEXT, DATE, PERCENT]


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def main():
    width, height = 16 * len(ICONS), 16
    rows = b""
    for y in range(height):
        rows += b"\x00"
        for icon in ICONS:
            for c in icon[y]:
                rows += bytes(COLOURS[c])
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9))
    png += chunk(b"IEND", b"")
    with open(OUT, "wb") as out:
        out.write(png)


if __name__ == "__main__":
    main()
