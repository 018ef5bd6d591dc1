#!/usr/bin/env python3
"""Writes the drop cursors of box drags (Source/ZentrelClient/Clipboard/cursor-drop-*.png,
the CURSOR pictures 774, 775 and 1048 to 1057 of the program library): 32 x 32 pixels, the
arrow at the top left (its point is the hot spot) and beside it a box with a bar where the
dragged boxes go: before (left or above), after (right or below), below the box as its
subordinates, or into the box among its records. A copy shows a plus in a small square.
It also writes the move-person tool's cursor (Source/ZentrelClient/Controllers/
cursor-person-move.png, CURSOR 289): a person, head and shoulders, with the four arrows of a
move around it; its centre is the hot spot.

Usage: scripts/make-drop-cursors.py (run again only when the pictures are to change)."""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Source", "ZentrelClient",
                   "Clipboard")

SIZE = 32
CLEAR = (0, 0, 0, 0)
BLACK = (0, 0, 0, 255)
WHITE = (255, 255, 255, 255)
INK = (0, 51, 153, 255)

ARROW = [
    "X",
    "XX",
    "X.X",
    "X..X",
    "X...X",
    "X....X",
    "X.....X",
    "X......X",
    "X.......X",
    "X........X",
    "X.....XXXXX",
    "X..X..X",
    "X.X X..X",
    "XX  X..X",
    "X    X..X",
    "     X..X",
    "      XX",
]


def picture(where, copy):
    pixels = [[CLEAR] * SIZE for _ in range(SIZE)]
    for y, row in enumerate(ARROW):
        for x, c in enumerate(row):
            if c == "X":
                pixels[y][x] = BLACK
            elif c == ".":
                pixels[y][x] = WHITE

    def fill(left, top, width, height, colour):
        for y in range(top, top + height):
            for x in range(left, left + width):
                pixels[y][x] = colour

    def box(left, top, width, height):
        fill(left, top, width, height, WHITE)
        for x in range(left, left + width):
            pixels[top][x] = pixels[top + height - 1][x] = INK
        for y in range(top, top + height):
            pixels[y][left] = pixels[y][left + width - 1] = INK

    # The box dropped at, and the bar that shows where the boxes go.
    box(17, 15, 10, 8)
    if where == "before-left":
        fill(13, 13, 2, 12, INK)
    elif where == "after-right":
        fill(29, 13, 2, 12, INK)
    elif where == "before-above":
        fill(15, 11, 14, 2, INK)
    elif where == "after-below":
        fill(15, 25, 14, 2, INK)
    elif where == "onto":
        fill(21, 23, 2, 3, INK)
        box(18, 26, 8, 6)
    elif where == "into":
        for y in (17, 19):
            fill(19, y, 6, 1, INK)
        fill(19, 21, 6, 1, BLACK)
    if copy:
        box(1, 22, 9, 9)
        fill(3, 26, 5, 1, BLACK)
        fill(5, 24, 1, 5, BLACK)
    return pixels


def png(pixels):
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in pixels)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# The picture's number, where the boxes go, and whether it shows a copy.
CURSORS = [
    (1054, "before-left", True), (1055, "before-left", False),
    (1052, "after-right", True), (1053, "after-right", False),
    (1051, "before-above", True), (1050, "before-above", False),
    (1049, "after-below", True), (1048, "after-below", False),
    (1056, "onto", True), (1057, "onto", False),
    (774, "into", True), (775, "into", False),
]

def person():
    pixels = [[CLEAR] * SIZE for _ in range(SIZE)]
    centre = 15.5
    for y in range(SIZE):
        for x in range(SIZE):
            dx, dy = x - centre, y - 11.5
            head = dx * dx + dy * dy
            sx, sy = (x - centre) / 8.5, (y - 24.5) / 6.5
            body = sx * sx + sy * sy
            if head <= 16 or (body <= 1 and y <= 24):
                pixels[y][x] = INK
            elif head <= 25 or (body <= 1.35 and y <= 25):
                pixels[y][x] = WHITE
    # The move arrows at the four sides.
    for i in range(4):
        for j in range(-i, i + 1):
            pixels[1 + i][15 + j] = pixels[1 + i][16 + j] = BLACK
            pixels[30 - i][15 + j] = pixels[30 - i][16 + j] = BLACK
            pixels[15 + j][1 + i] = pixels[16 + j][1 + i] = BLACK
            pixels[15 + j][30 - i] = pixels[16 + j][30 - i] = BLACK
    return pixels


with open(os.path.join(OUT, "..", "Controllers", "cursor-person-move.png"), "wb") as out:
    out.write(png(person()))

for number, where, copy in CURSORS:
    name = "cursor-drop-%s%s.png" % (where, "-copy" if copy else "")
    with open(os.path.join(OUT, name), "wb") as out:
        out.write(png(picture(where, copy)))
