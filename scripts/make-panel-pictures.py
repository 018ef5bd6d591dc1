#!/usr/bin/env python3
"""Writes the pictures of the Reports panel and its small buttons
(Source/Panovex/Resources/pictures/), compiled into the view and panel library as its icons:

- report-panel.png (ICON 12653): the Reports panel's icon, 16 x 16: a small table, a dark
  header row over white rows parted by grey lines, on a transparent ground;
- report-display-mode.png (ICON 12885): the display-mode button's picture, 16 x 16: three
  rows of a list, the first two ticked in blue;
- file-open.png (ICON 12060): the bitmap button's default picture, 16 x 16: an open yellow
  folder with a dark edge.

Usage: scripts/make-panel-pictures.py (run again only when a picture is to change)."""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "Source", "Panovex", "Resources", "pictures")

_spec = importlib.util.spec_from_file_location("tabpictures",
                                               os.path.join(HERE, "make-tab-pictures.py"))
_tabs = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_tabs)

CLEAR = (0, 0, 0, 0)
EDGE = (64, 64, 64, 255)
WHITE = (255, 255, 255, 255)
GREY = (170, 170, 170, 255)
BLUE = (40, 90, 200, 255)
YELLOW = (240, 200, 80, 255)


def table(x, y):
    if x < 1 or x > 14 or y < 2 or y > 13:
        return CLEAR
    if x in (1, 14) or y in (2, 13):
        return EDGE
    if y <= 4:
        return (90, 110, 140, 255)
    if y in (7, 10) or x == 6:
        return GREY
    return WHITE


def display_mode(x, y):
    for top in (2, 7, 12):
        if top <= y <= top + 2:
            if 1 <= x <= 3:
                ticked = top < 12
                return BLUE if ticked else GREY
            if 5 <= x <= 14 and y == top + 1:
                return EDGE
    return CLEAR


def folder(x, y):
    if y < 3 or y > 13 or x < 1 or x > 14:
        return CLEAR
    if y == 3 and 1 <= x <= 6:
        return EDGE
    if y == 4 and (x == 1 or x == 7):
        return EDGE
    if y == 4 and 2 <= x <= 6:
        return YELLOW
    if y == 5 or y == 13 or x in (1, 14):
        return EDGE
    if y > 5:
        return YELLOW
    return CLEAR


def main():
    os.makedirs(OUT, exist_ok=True)
    _tabs.write_png(os.path.join(OUT, "report-panel.png"), 16, 16, table)
    _tabs.write_png(os.path.join(OUT, "report-display-mode.png"), 16, 16, display_mode)
    _tabs.write_png(os.path.join(OUT, "file-open.png"), 16, 16, folder)


if __name__ == "__main__":
    main()
