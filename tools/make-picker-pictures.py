#!/usr/bin/env python3
"""Draws the pictures of the style pickers' values, shipped as the library's resources
(Source/Widgora/Pickers/pictures, listed in Source/Widgora/Pickers/PickerPictures.qrc):

  5110-5122   border styles: a box outline of the style's lines
  5123-5126   dash styles: no line, solid, dotted, dashed
  5127-5135   line widths: a bar of the width, "Custom..." three bars
  5136-5139, 5479-5481
              arrowheads: a line with its begin and end arrows or points
  5270-5273   shadow directions (up-left, up-right, down-left, down-right): a box casting its
              shadow, 16 x 16 (<id>.png) and 64 x 64 (<id>-64.png)
  path0-path2 a connecting line's path styles (around, under, custom), 50 x 20

Each picture is 16 x 16 unless told, 32-bit RGBA, drawn at four times the size and averaged.
Run from the repository's root: python3 tools/make-picker-pictures.py
Needs nothing beyond the standard library."""

import math
import os
import struct
import zlib

OUT = os.path.join("Source", "Widgora", "Pickers", "pictures")
SS = 4  # samples per pixel side

BLACK = (0, 0, 0, 255)
GREY = (160, 160, 160, 255)
SHADOW = (128, 128, 128, 255)
FILL = (216, 232, 244, 255)


class Canvas:
    def __init__(self, width, height):
        self.w, self.h = width, height
        self.px = [[(0, 0, 0, 0)] * (width * SS) for _ in range(height * SS)]

    def _put(self, x, y, colour):
        if 0 <= x < self.w * SS and 0 <= y < self.h * SS:
            self.px[y][x] = colour

    def fill_rect(self, x0, y0, x1, y1, colour):
        """Fills [x0, x1) x [y0, y1) in pixel units."""
        for y in range(int(round(y0 * SS)), int(round(y1 * SS))):
            for x in range(int(round(x0 * SS)), int(round(x1 * SS))):
                self._put(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour, width=1.0):
        self.fill_rect(x0, y0, x1, y0 + width, colour)
        self.fill_rect(x0, y1 - width, x1, y1, colour)
        self.fill_rect(x0, y0, x0 + width, y1, colour)
        self.fill_rect(x1 - width, y0, x1, y1, colour)

    def line(self, points, colour, width, dash=None):
        """A polyline `width` pixels wide; `dash` (on, off) in pixels along it."""
        half = width / 2.0
        run = 0.0
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            length = math.hypot(bx - ax, by - ay)
            if length == 0:
                continue
            steps = int(length * SS * 2) + 1
            for i in range(steps + 1):
                t = i / steps
                at = run + t * length
                if dash and (at % (dash[0] + dash[1])) >= dash[0]:
                    continue
                cx, cy = ax + (bx - ax) * t, ay + (by - ay) * t
                for dy in range(-int(half * SS) - 1, int(half * SS) + 2):
                    for dx in range(-int(half * SS) - 1, int(half * SS) + 2):
                        if max(abs(dx), abs(dy)) <= half * SS:
                            self._put(int(cx * SS) + dx, int(cy * SS) + dy, colour)
            run += length

    def polygon(self, points, colour):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        for y in range(int(min(ys) * SS), int(math.ceil(max(ys) * SS))):
            for x in range(int(min(xs) * SS), int(math.ceil(max(xs) * SS))):
                if inside((x + 0.5) / SS, (y + 0.5) / SS, points):
                    self._put(x, y, colour)

    def disc(self, cx, cy, r, colour):
        for y in range(int((cy - r) * SS), int(math.ceil((cy + r) * SS))):
            for x in range(int((cx - r) * SS), int(math.ceil((cx + r) * SS))):
                if math.hypot((x + 0.5) / SS - cx, (y + 0.5) / SS - cy) <= r:
                    self._put(x, y, colour)

    def write(self, name):
        rows = b""
        for y in range(self.h):
            row = b"\x00"
            for x in range(self.w):
                acc = [0, 0, 0, 0]
                for sy in range(SS):
                    for sx in range(SS):
                        r, g, b, a = self.px[y * SS + sy][x * SS + sx]
                        acc[0] += r * a
                        acc[1] += g * a
                        acc[2] += b * a
                        acc[3] += a
                alpha = acc[3] // (SS * SS)
                if acc[3]:
                    colour = (acc[0] // acc[3], acc[1] // acc[3], acc[2] // acc[3], alpha)
                else:
                    colour = (0, 0, 0, 0)
                row += bytes(colour)
            rows += row

        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data
                    + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        with open(os.path.join(OUT, name), "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                      + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def inside(x, y, points):
    result = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            result = not result
        j = i
    return result


BORDER_LINES = [0, 1, 1, 2, 3, 4, 2, 3, 4, 5, 3, 4, 5]


def border(style):
    c = Canvas(16, 16)
    lines = BORDER_LINES[style]
    if lines == 0:
        for i in range(1, 15, 2):
            for x, y in ((i, 1), (i, 14), (1, i), (14, i)):
                c.fill_rect(x, y, x + 1, y + 1, GREY)
    for i in range(lines):
        ink = GREY if style == 1 else BLACK
        c.frame(1 + 2 * i, 1 + 2 * i, 15 - 2 * i, 15 - 2 * i, ink)
    return c


def dash(kind):
    c = Canvas(16, 16)
    pattern = {0: None, 1: None, 2: (2, 2), 3: (5, 3)}[kind]
    if kind:
        c.line([(1, 8), (15, 8)], BLACK, 2, pattern)
    return c


WIDTH_KEYS = [0, 1, 2, 4, 6, 8, 10, 12]


def width(index):
    c = Canvas(16, 16)
    if index == len(WIDTH_KEYS):
        for i in range(3):
            c.fill_rect(1, 2 + i * 16 / 3, 15, 2 + i * 16 / 3 + i + 1, BLACK)
        return c
    thickness = min(max(WIDTH_KEYS[index] / 2.0, 1.0), 8.0)
    c.fill_rect(1, 8 - thickness / 2, 15, 8 + thickness / 2, BLACK)
    return c


def head(c, tip_x, direction, kind, size=16 / 3.0):
    if kind == 1:
        c.polygon([(tip_x, 8), (tip_x - direction * size, 8 - size / 2),
                   (tip_x - direction * size, 8 + size / 2)], BLACK)
    elif kind == 2:
        c.disc(tip_x - direction * size / 3, 8, size / 3, BLACK)


def arrows(begin, end):
    c = Canvas(16, 16)
    c.line([(2, 8), (14, 8)], BLACK, 1.5)
    head(c, 1, -1, begin)
    head(c, 15, 1, end)
    return c


def direction(value, size):
    """Direction 0 down-right, 1 down-left, 2 up-left, 3 up-right."""
    c = Canvas(size, size)
    step = max(2.0, size / 6.0)
    side = size - 2 * step - 2
    dx = -step if value in (1, 2) else step
    dy = -step if value in (2, 3) else step
    x0 = y0 = step + 1
    c.fill_rect(x0 + dx, y0 + dy, x0 + dx + side, y0 + dy + side, SHADOW)
    c.fill_rect(x0, y0, x0 + side, y0 + side, FILL)
    c.frame(x0, y0, x0 + side, y0 + side, BLACK, max(1.0, size / 16.0))
    return c


def path(kind):
    w, h = 50, 20
    c = Canvas(w, h)
    boxes = [(1, h * 0.3, w * 0.18, h * 0.4), (w * 0.82 - 1, h * 0.3, w * 0.18, h * 0.4)]
    between = (w * 0.41, h * 0.25, w * 0.18, h * 0.5)
    points = [(boxes[0][0] + boxes[0][2], h * 0.5)]
    if kind == 0:
        points += [(w * 0.35, h * 0.5), (w * 0.35, h * 0.1), (w * 0.65, h * 0.1), (w * 0.65, h * 0.5)]
    elif kind == 2:
        points += [(w * 0.3, h * 0.5), (w * 0.3, h * 0.9), (w * 0.7, h * 0.9), (w * 0.7, h * 0.5)]
    points.append((boxes[1][0], h * 0.5))

    def box(x, y, bw, bh):
        c.fill_rect(x, y, x + bw, y + bh, FILL)
        c.frame(x, y, x + bw, y + bh, BLACK)

    for each in boxes:
        box(*each)
    ink = max(1.0, h / 12.0)
    if kind == 1:
        c.line(points, BLACK, ink)  # underneath: the box in its way is drawn over it
    box(*between)
    if kind != 1:
        c.line(points, BLACK, ink)
    if kind == 2:
        r = max(1.5, h / 9.0)
        c.fill_rect(w * 0.5 - r, h * 0.9 - r, w * 0.5 + r, h * 0.9 + r, BLACK)
    return c


def main():
    os.makedirs(OUT, exist_ok=True)
    names = []

    def keep(canvas, name):
        canvas.write(name)
        names.append(name)

    for style in range(13):
        keep(border(style), "%d.png" % (5110 + style))
    for kind in range(4):
        keep(dash(kind), "%d.png" % (5123 + kind))
    for index in range(9):
        keep(width(index), "%d.png" % (5127 + index))
    for icon, (begin, end) in ((5136, (0, 0)), (5137, (1, 0)), (5139, (0, 1)), (5138, (1, 1)),
                               (5479, (2, 0)), (5480, (0, 2)), (5481, (2, 2))):
        keep(arrows(begin, end), "%d.png" % icon)
    for icon, value in ((5270, 2), (5271, 3), (5272, 1), (5273, 0)):
        keep(direction(value, 16), "%d.png" % icon)
        keep(direction(value, 64), "%d-64.png" % icon)
    for kind in range(3):
        keep(path(kind), "path%d.png" % kind)
    qrc = os.path.join("Source", "Widgora", "Pickers", "PickerPictures.qrc")
    with open(qrc, "w") as out:
        out.write('<!DOCTYPE RCC><RCC version="1.0">\n<qresource prefix="/widgora/pickers">\n')
        for name in names:
            out.write('    <file alias="%s">pictures/%s</file>\n' % (name, name))
        out.write("</qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
