#!/usr/bin/env python3
"""Writes the tab rows' pictures (Source/Panovex/Tabs/pictures/), compiled into the view and
panel library as its resources:

- gloss-fading-down.png (PNG 13087): 100 x 100 pixels of near-white (255, 253, 253) whose alpha
  runs from 251 along the top row to 0 along the bottom row;
- gloss-fading-up.png (PNG 13090): the same ramp the other way round;
- split-grip.png (CURSOR 13110): the splitter grip's 18 x 18 cursor, black and white on a
  transparent ground: a double bar with arrows to the left and the right, its hot spot in the
  middle.

Usage: scripts/make-tab-pictures.py (run again only when a picture is to change)."""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Source", "Panovex",
                   "Tabs", "pictures")


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                  chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def ramp(y, height, top_opaque):
    step = y if top_opaque else height - 1 - y
    return round(251 * (height - 1 - step) / (height - 1))


def grip(x, y):
    # Two upright bars in the middle, an arrow head on each side; white with a black edge.
    inside = (7 <= x <= 7 or 10 <= x <= 10) and 2 <= y <= 15
    arrow = (abs(y - 9) <= (x - 1) and 2 <= x <= 5) or (abs(y - 9) <= (16 - x) and 12 <= x <= 15)
    if inside or arrow:
        return (0, 0, 0, 255)
    edge = any(0 <= nx < 18 and 0 <= ny < 18 and
               (((7 <= nx <= 7 or 10 <= nx <= 10) and 2 <= ny <= 15) or
                (abs(ny - 9) <= (nx - 1) and 2 <= nx <= 5) or
                (abs(ny - 9) <= (16 - nx) and 12 <= nx <= 15))
               for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)))
    return (255, 255, 255, 255) if edge else (0, 0, 0, 0)


def main():
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, "gloss-fading-down.png"), 100, 100,
              lambda x, y: (255, 253, 253, ramp(y, 100, True)))
    write_png(os.path.join(OUT, "gloss-fading-up.png"), 100, 100,
              lambda x, y: (255, 253, 253, ramp(y, 100, False)))
    write_png(os.path.join(OUT, "split-grip.png"), 18, 18, grip)


if __name__ == "__main__":
    main()
