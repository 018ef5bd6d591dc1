#!/usr/bin/env python3
"""Draws the textures that ship in share/zentrel/Textures (64 by 64 PNG tiles of our own).

Run from the repository's root: python3 tools/make-textures.py
"""
import math
import os
import random
import struct
import zlib

SIZE = 64
OUT = os.path.join("share", "zentrel", "Textures")


def write_png(path, pixel):
    rows = b""
    for y in range(SIZE):
        rows += b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(SIZE))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                  + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def clamp(v):
    return max(0, min(255, int(v)))


def canvas(x, y):
    rnd = random.Random(x * 131 + y * 7919)
    n = rnd.randint(-12, 12) + (8 if (x + y) % 4 == 0 else 0)
    return (clamp(232 + n), clamp(224 + n), clamp(200 + n))


def wood(x, y):
    ring = math.sin((x * 0.35) + 3.0 * math.sin(y * 0.12)) * 0.5 + 0.5
    return (clamp(150 + 60 * ring), clamp(96 + 40 * ring), clamp(48 + 20 * ring))


def water(x, y):
    wave = math.sin(x * 2 * math.pi / SIZE * 2 + math.sin(y * 2 * math.pi / SIZE) * 2)
    return (clamp(40 + 20 * wave), clamp(110 + 30 * wave), clamp(200 + 40 * wave))


def checks(x, y):
    on = ((x // 8) + (y // 8)) % 2 == 0
    return (200, 40, 40) if on else (250, 240, 240)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, pixel in (("Canvas", canvas), ("Wood", wood), ("Water", water),
                        ("Checks", checks)):
        write_png(os.path.join(OUT, name + ".png"), pixel)


if __name__ == "__main__":
    main()
