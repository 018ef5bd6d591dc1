#!/usr/bin/env python3
"""Writes the page setup's orientation pictures (Source/Panovex/Resources/pictures/), compiled
into the view and panel library as its icons:

- page-portrait.png (ICON 12629): a 32 x 32 upright sheet, white with a dark edge and grey
  lines of text, on a transparent ground;
- page-landscape.png (ICON 12630): the same sheet lying on its side.

Usage: scripts/make-page-pictures.py (run again only when a picture is to change)."""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "Source", "Panovex", "Resources", "pictures")

_spec = importlib.util.spec_from_file_location("tabpictures",
                                               os.path.join(HERE, "make-tab-pictures.py"))
_tabs = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_tabs)


def sheet(left, top, right, bottom):
    def pixel(x, y):
        if x < left or x > right or y < top or y > bottom:
            return (0, 0, 0, 0)
        if x in (left, right) or y in (top, bottom):
            return (64, 64, 64, 255)
        inside_y = y - top
        if inside_y >= 4 and inside_y % 3 == 1 and left + 3 <= x <= right - 3:
            return (150, 150, 150, 255)
        return (255, 255, 255, 255)
    return pixel


def main():
    os.makedirs(OUT, exist_ok=True)
    _tabs.write_png(os.path.join(OUT, "page-portrait.png"), 32, 32, sheet(7, 2, 24, 29))
    _tabs.write_png(os.path.join(OUT, "page-landscape.png"), 32, 32, sheet(2, 7, 29, 24))


if __name__ == "__main__":
    main()
