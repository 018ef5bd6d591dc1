#!/usr/bin/env python3
"""Draws the program's ribbon and command pictures: a coloured tile with a short label in a
5x7 pixel font. Every picture is made here from the lists beside this script, so the pictures
can be drawn again when a list changes:

  pictures.txt   one ribbon picture a line: "<bitmap id> <colour index> <label>"; each becomes
                 <id>.bmp, 32 x 32 pixels, 24 bits, magenta (255, 0, 255) around the tile (the
                 ribbon's reader makes magenta transparent).
  strips.txt     one command strip a line: "<resource id>: <command>=<label> ..." (0 a
                 separator, which takes no picture); each becomes <resource id>.png, 16 pixels
                 high and 16 wide per command, light grey (192, 192, 192) around the tiles (the
                 strips' mask colour).

Usage: make_pictures.py <output folder>. Needs nothing beyond the standard library."""

import os
import struct
import sys
import zlib

FONT = {
    'A': ['01110', '10001', '10001', '11111', '10001', '10001', '10001'],
    'B': ['11110', '10001', '10001', '11110', '10001', '10001', '11110'],
    'C': ['01110', '10001', '10000', '10000', '10000', '10001', '01110'],
    'D': ['11110', '10001', '10001', '10001', '10001', '10001', '11110'],
    'E': ['11111', '10000', '10000', '11110', '10000', '10000', '11111'],
    'F': ['11111', '10000', '10000', '11110', '10000', '10000', '10000'],
    'G': ['01110', '10001', '10000', '10111', '10001', '10001', '01111'],
    'H': ['10001', '10001', '10001', '11111', '10001', '10001', '10001'],
    'I': ['01110', '00100', '00100', '00100', '00100', '00100', '01110'],
    'J': ['00111', '00010', '00010', '00010', '00010', '10010', '01100'],
    'K': ['10001', '10010', '10100', '11000', '10100', '10010', '10001'],
    'L': ['10000', '10000', '10000', '10000', '10000', '10000', '11111'],
    'M': ['10001', '11011', '10101', '10101', '10001', '10001', '10001'],
    'N': ['10001', '10001', '11001', '10101', '10011', '10001', '10001'],
    'O': ['01110', '10001', '10001', '10001', '10001', '10001', '01110'],
    'P': ['11110', '10001', '10001', '11110', '10000', '10000', '10000'],
    'Q': ['01110', '10001', '10001', '10001', '10101', '10010', '01101'],
    'R': ['11110', '10001', '10001', '11110', '10100', '10010', '10001'],
    'S': ['01111', '10000', '10000', '01110', '00001', '00001', '11110'],
    'T': ['11111', '00100', '00100', '00100', '00100', '00100', '00100'],
    'U': ['10001', '10001', '10001', '10001', '10001', '10001', '01110'],
    'V': ['10001', '10001', '10001', '10001', '10001', '01010', '00100'],
    'W': ['10001', '10001', '10001', '10101', '10101', '10101', '01010'],
    'X': ['10001', '10001', '01010', '00100', '01010', '10001', '10001'],
    'Y': ['10001', '10001', '01010', '00100', '00100', '00100', '00100'],
    'Z': ['11111', '00001', '00010', '00100', '01000', '10000', '11111'],
    '0': ['01110', '10001', '10011', '10101', '11001', '10001', '01110'],
    '1': ['00100', '01100', '00100', '00100', '00100', '00100', '01110'],
    '2': ['01110', '10001', '00001', '00010', '00100', '01000', '11111'],
    '3': ['11111', '00010', '00100', '00010', '00001', '10001', '01110'],
    '4': ['00010', '00110', '01010', '10010', '11111', '00010', '00010'],
    '5': ['11111', '10000', '11110', '00001', '00001', '10001', '01110'],
    '6': ['00110', '01000', '10000', '11110', '10001', '10001', '01110'],
    '7': ['11111', '00001', '00010', '00100', '01000', '01000', '01000'],
    '8': ['01110', '10001', '10001', '01110', '10001', '10001', '01110'],
    '9': ['01110', '10001', '10001', '01111', '00001', '00010', '01100'],
    '?': ['01110', '10001', '00001', '00010', '00100', '00000', '00100'],
    '%': ['11000', '11001', '00010', '00100', '01000', '10011', '00011'],
    '+': ['00000', '00100', '00100', '11111', '00100', '00100', '00000'],
    '-': ['00000', '00000', '00000', '11111', '00000', '00000', '00000'],
}

# Tile colours (dark enough for white letters).
COLOURS = [(31, 90, 166), (40, 130, 70), (176, 84, 24), (120, 60, 150), (160, 40, 50),
           (20, 120, 130), (90, 90, 90), (150, 110, 20)]
WHITE = (255, 255, 255)


def draw(size, background, colour, label):
    """Rows of (r, g, b): a tile with a one-pixel lighter rim and the label centred."""
    pixels = [[background] * size for _ in range(size)]
    inset = 1 if size <= 16 else 2
    rim = tuple(min(255, c + 70) for c in colour)
    for y in range(inset, size - inset):
        for x in range(inset, size - inset):
            edge = y in (inset, size - inset - 1) or x in (inset, size - inset - 1)
            pixels[y][x] = rim if edge else colour
    scale = 1 if size <= 16 else 2
    label = ''.join(ch for ch in label.upper() if ch in FONT)[:2] or '?'
    width = len(label) * 5 * scale + (len(label) - 1) * scale
    left = (size - width) // 2
    top = (size - 7 * scale) // 2
    for i, ch in enumerate(label):
        for row, bits in enumerate(FONT[ch]):
            for col, bit in enumerate(bits):
                if bit != '1':
                    continue
                for dy in range(scale):
                    for dx in range(scale):
                        x = left + i * 6 * scale + col * scale + dx
                        y = top + row * scale + dy
                        if 0 <= x < size and 0 <= y < size:
                            pixels[y][x] = WHITE
    return pixels


def write_bmp(path, pixels):
    height = len(pixels)
    width = len(pixels[0])
    stride = (width * 3 + 3) & ~3
    body = bytearray()
    for row in reversed(pixels):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += b'\0' * (stride - len(line))
        body += line
    header = struct.pack('<2sIHHI', b'BM', 54 + len(body), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    with open(path, 'wb') as out:
        out.write(header + info + body)


def write_png(path, pixels):
    height = len(pixels)
    width = len(pixels[0])
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b in row:
            raw += bytes((r, g, b))

    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data +
                struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF))

    png = b'\x89PNG\r\n\x1a\n'
    png += chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(bytes(raw), 9))
    png += chunk(b'IEND', b'')
    with open(path, 'wb') as out:
        out.write(png)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    here = os.path.dirname(os.path.abspath(__file__))
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(here, 'pictures.txt'), encoding='utf-8') as pictures:
        for line in pictures:
            parts = line.split(None, 2)
            if len(parts) < 3 or line.startswith('#'):
                continue
            colour = COLOURS[int(parts[1]) % len(COLOURS)]
            write_bmp(os.path.join(out, parts[0] + '.bmp'),
                      draw(32, (255, 0, 255), colour, parts[2].strip()))
    with open(os.path.join(here, 'strips.txt'), encoding='utf-8') as strips:
        for index, line in enumerate(strips):
            if ':' not in line or line.startswith('#'):
                continue
            resource, entries = line.split(':', 1)
            tiles = []
            for entry in entries.split():
                command, label = entry.split('=', 1) if '=' in entry else (entry, '')
                if command == '0':
                    continue
                tiles.append(draw(16, (192, 192, 192), COLOURS[index % len(COLOURS)], label))
            strip = [sum((tile[y] for tile in tiles), []) for y in range(16)]
            write_png(os.path.join(out, resource.strip() + '.png'), strip)


if __name__ == '__main__':
    main()
