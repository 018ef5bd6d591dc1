#!/usr/bin/env python3
"""Draws bitmap 5411, the pictures of the Define Fields table, shipped as the library's
resource (Source/Widgora/DefineFields/pictures/5411.png, listed in
Source/Widgora/DefineFields/DefineFieldsPictures.qrc): one strip of fourteen 16 x 16 images,
cut from left to right by the table:

  0 picture        1 number         2 formula        3 format         4 options set
  5 text           6 date           7 value map      8 smart options  9 smart number
  10 smart text    11 smart picture 12 money         13 percentage

A smart field's image is its plain image with a small gold star at its top right. Drawn with
the canvas of tools/make-picker-pictures.py (four samples a pixel side, averaged).
Run from the repository's root: python3 tools/make-field-icons.py
Needs nothing beyond the standard library."""

import importlib.util
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location(
    "picker_pictures", os.path.join(HERE, "make-picker-pictures.py"))
pictures = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(pictures)
pictures.OUT = os.path.join("Source", "Widgora", "DefineFields", "pictures")

SIZE = 16
COUNT = 14

INK = (55, 71, 79, 255)
BLUE = (21, 101, 192, 255)
GREEN = (46, 125, 50, 255)
LEAF = (165, 214, 167, 255)
SKY = (187, 222, 251, 255)
RED = (198, 40, 40, 255)
PAPER = (255, 255, 255, 255)
PURPLE = (106, 27, 154, 255)
TEAL = (0, 131, 143, 255)
GOLD = (249, 168, 37, 255)
ORANGE = (239, 108, 0, 255)


class Strip(pictures.Canvas):
    """The strip; `at` moves the origin to image `index`."""

    def __init__(self):
        super().__init__(SIZE * COUNT, SIZE)
        self.x0 = 0

    def at(self, index):
        self.x0 = index * SIZE
        return self

    def rect(self, x0, y0, x1, y1, colour):
        self.fill_rect(self.x0 + x0, y0, self.x0 + x1, y1, colour)

    def box(self, x0, y0, x1, y1, colour, width=1.0):
        self.frame(self.x0 + x0, y0, self.x0 + x1, y1, colour, width)

    def lines(self, points, colour, width=1.4):
        self.line([(self.x0 + x, y) for x, y in points], colour, width)

    def dot(self, cx, cy, r, colour):
        self.disc(self.x0 + cx, cy, r, colour)

    def shape(self, points, colour):
        self.polygon([(self.x0 + x, y) for x, y in points], colour)


def star(s, cx, cy, outer, inner, colour):
    points = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        angle = -math.pi / 2 + i * math.pi / 5
        points.append((cx + r * math.cos(angle), cy + r * math.sin(angle)))
    s.shape(points, colour)


def picture(s):
    s.rect(1, 2, 15, 14, SKY)
    s.box(1, 2, 15, 14, GREEN)
    s.shape([(2, 13), (6.5, 7), (9, 10), (11, 8), (14, 13)], GREEN)
    s.dot(11.5, 5, 1.5, GOLD)


def number(s):
    s.lines([(6, 2), (4.5, 14)], BLUE)
    s.lines([(11.5, 2), (10, 14)], BLUE)
    s.lines([(2.5, 5.5), (14, 5.5)], BLUE)
    s.lines([(2, 10.5), (13.5, 10.5)], BLUE)


def formula(s):
    s.lines([(10, 2.5), (8, 2.5), (7, 4), (5.5, 13), (4.5, 14), (2.5, 14)], PURPLE)
    s.lines([(4, 6.5), (10, 6.5)], PURPLE)
    s.lines([(9.5, 9), (14, 14)], PURPLE, 1.2)
    s.lines([(14, 9), (9.5, 14)], PURPLE, 1.2)


def format_(s):
    s.rect(2, 2, 14, 14, PAPER)
    s.box(2, 2, 14, 14, INK)
    for x in (5, 8, 11):
        s.dot(x, 9.5, 1.1, INK)
    s.rect(3, 3, 13, 5.5, SKY)


def options(s):
    s.lines([(2.5, 8.5), (6, 12.5), (13.5, 3.5)], GREEN, 2.2)


def text(s):
    s.rect(2, 2, 14, 4.5, INK)
    s.rect(6.75, 2, 9.25, 14, INK)
    s.rect(5, 12.5, 11, 14, INK)


def date(s):
    s.rect(1.5, 3, 14.5, 14.5, PAPER)
    s.rect(1.5, 3, 14.5, 6, RED)
    s.box(1.5, 3, 14.5, 14.5, RED)
    s.rect(4, 1.5, 5.5, 4.5, INK)
    s.rect(10.5, 1.5, 12, 4.5, INK)
    for y in (8, 11):
        for x in (4, 7, 10):
            s.rect(x, y, x + 2, y + 2, INK)


def value_map(s):
    s.rect(1, 2, 6, 7, LEAF)
    s.box(1, 2, 6, 7, GREEN)
    s.rect(10, 9, 15, 14, SKY)
    s.box(10, 9, 15, 14, BLUE)
    s.lines([(4, 8), (4, 11.5), (8.5, 11.5)], ORANGE, 1.3)
    s.shape([(8, 9), (10, 11.5), (8, 14)], ORANGE)


def smart_options(s):
    star(s, 8, 8.5, 7, 3, TEAL)


def smart(s, draw):
    draw(s)
    star(s, 12.5, 3.5, 3.5, 1.5, GOLD)


def money(s):
    s.rect(1, 4, 15, 12, LEAF)
    s.box(1, 4, 15, 12, GREEN)
    s.dot(8, 8, 2.6, GREEN)
    s.dot(8, 8, 1.2, LEAF)
    s.dot(3.5, 8, 0.8, GREEN)
    s.dot(12.5, 8, 0.8, GREEN)


def percentage(s):
    s.dot(4.5, 4.5, 2.4, BLUE)
    s.dot(4.5, 4.5, 1.1, PAPER)
    s.dot(11.5, 11.5, 2.4, BLUE)
    s.dot(11.5, 11.5, 1.1, PAPER)
    s.lines([(12.5, 2.5), (3.5, 13.5)], BLUE, 1.6)


def main():
    os.makedirs(pictures.OUT, exist_ok=True)
    strip = Strip()
    order = [picture, number, formula, format_, options, text, date, value_map, smart_options,
             lambda s: smart(s, number), lambda s: smart(s, text),
             lambda s: smart(s, picture), money, percentage]
    for index, draw in enumerate(order):
        draw(strip.at(index))
    strip.write("5411.png")


if __name__ == "__main__":
    main()
