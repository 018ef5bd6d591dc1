#!/usr/bin/env python3
"""Writes the pictures of the Reports panel and its small buttons
(Source/Panovex/Resources/pictures/), compiled into the view and panel library as its icons:

- report-panel.png (ICON 12653): the Reports panel's icon, 16 x 16: a small table, a dark
  header row over white rows parted by grey lines, on a transparent ground;
- report-display-mode.png (ICON 12885): the display-mode button's picture, 16 x 16: three
  rows of a list, the first two ticked in blue;
- file-open.png (ICON 12060): the bitmap button's default picture, 16 x 16: an open yellow
  folder with a dark edge;
- report-toolbar.png (TOOLBAR 12194): the Reports panel's toolbar, eight 16 x 16 pictures side
  by side in the order of its buttons: Print (a printer), Print Preview (a page under a
  magnifier), Page Setup (a page with its margins), Copy (two pages), Send To Excel (a green
  sheet), Manage Reports (two tables), Edit Current Report (a table with a pencil) and
  Identify Fields (a tag);
- summary-toolbar.png (TOOLBAR 13081): the Summary panel's toolbar, five pictures: Print,
  Print Preview, Copy, Send to Excel and Edit (the Reports toolbar's pictures of the same
  commands, the pencil over two rows for Edit);
- hand-cursor.png (CURSOR 276): the display-mode button's cursor, 32 x 32: a white hand with a
  black edge, its forefinger up (the hot spot at the finger's tip, 6, 0).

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


GREEN = (40, 140, 60, 255)
ORANGE = (230, 130, 40, 255)
PAPER = (250, 250, 250, 255)


def page(x, y, left=3, top=1, right=12, bottom=14):
    if not (left <= x <= right and top <= y <= bottom):
        return None
    if x in (left, right) or y in (top, bottom):
        return EDGE
    return PAPER


def printer(x, y):
    if 4 <= x <= 11 and 1 <= y <= 6:
        return EDGE if x in (4, 11) or y == 1 else PAPER
    if 1 <= x <= 14 and 7 <= y <= 11:
        if x in (1, 14) or y in (7, 11):
            return EDGE
        return (150, 150, 150, 255) if y != 9 or x < 11 else GREEN
    if 4 <= x <= 11 and 12 <= y <= 14:
        return EDGE if x in (4, 11) or y == 14 else PAPER
    return CLEAR


def preview(x, y):
    dx, dy = x - 9, y - 9
    ring = dx * dx + dy * dy
    if 7 <= ring <= 13:
        return BLUE
    if ring < 7:
        return (200, 220, 250, 255)
    if x == y and 12 <= x <= 15:
        return EDGE
    hit = page(x, y, 1, 1, 10, 14)
    if hit:
        return hit if hit == EDGE or y not in (4, 6) else GREY
    return CLEAR


def page_setup(x, y):
    hit = page(x, y)
    if hit == PAPER and (x in (5, 10) or y in (3, 12)):
        return BLUE
    return hit or CLEAR


def copy(x, y):
    front = page(x, y, 6, 5, 14, 15)
    if front:
        return front if front == EDGE or y not in (8, 10, 12) or x > 12 else GREY
    back = page(x, y, 1, 0, 9, 10)
    return back or CLEAR


def sheet(x, y):
    if not (1 <= x <= 14 and 2 <= y <= 13):
        return CLEAR
    if x in (1, 14) or y in (2, 13):
        return GREEN
    if y <= 4:
        return GREEN
    if y in (7, 10) or x in (5, 10):
        return (120, 190, 130, 255)
    return WHITE


def small_table(x, y, left, top):
    x, y = x - left, y - top
    if not (0 <= x <= 9 and 0 <= y <= 8):
        return None
    if x in (0, 9) or y in (0, 8):
        return EDGE
    if y <= 2:
        return (90, 110, 140, 255)
    if y == 5 or x == 4:
        return GREY
    return WHITE


def manage(x, y):
    return small_table(x, y, 5, 6) or small_table(x, y, 1, 1) or CLEAR


def pencil(x, y):
    # A pencil from the bottom left up to the top right, its point dark.
    d = x + y
    if 15 <= d <= 17 and 4 <= x <= 14 and x - y >= -2:
        if x <= 5:
            return EDGE
        return ORANGE
    return None


def edit_report(x, y):
    return pencil(x, y) or table(x, y)


def identify(x, y):
    # A tag: a box with a cut corner on the left and a hole.
    if not (2 <= y <= 13 and 1 <= x <= 14):
        return CLEAR
    cut = 4 - (y - 2) if y < 6 else (y - 9 if y > 9 else 0)
    if x < 1 + cut:
        return CLEAR
    if x == 1 + cut or x == 14 or y in (2, 13):
        return EDGE
    if 4 <= x <= 5 and 7 <= y <= 8:
        return CLEAR
    if 8 <= x <= 12 and y in (6, 9):
        return BLUE
    return YELLOW


def edit_summary(x, y):
    hit = pencil(x, y)
    if hit:
        return hit
    if 1 <= x <= 14 and (3 <= y <= 6 or 9 <= y <= 12):
        if x in (1, 14) or y in (3, 6, 9, 12):
            return EDGE
        return (230, 230, 230, 255) if x < 7 else WHITE
    return CLEAR


HAND = [
    "     XX          ",
    "    X..X         ",
    "    X..X         ",
    "    X..X         ",
    "    X..XXX       ",
    "    X..X..XXX    ",
    "    X..X..X..XX  ",
    " XX X..X..X..X.X ",
    "X..XX........X..X",
    "X...X...........X",
    " X..............X",
    "  X.............X",
    "  X............X ",
    "   X...........X ",
    "   X..........X  ",
    "    X.........X  ",
    "    X.........X  ",
    "    XXXXXXXXXXX  ",
]


def hand(x, y):
    if y >= len(HAND) or x >= len(HAND[y]):
        return CLEAR
    mark = HAND[y][x]
    if mark == "X":
        return (0, 0, 0, 255)
    if mark == ".":
        return WHITE
    return CLEAR


def strip(pictures):
    return lambda x, y: pictures[x // 16](x % 16, y)


def main():
    os.makedirs(OUT, exist_ok=True)
    _tabs.write_png(os.path.join(OUT, "report-panel.png"), 16, 16, table)
    _tabs.write_png(os.path.join(OUT, "report-display-mode.png"), 16, 16, display_mode)
    _tabs.write_png(os.path.join(OUT, "file-open.png"), 16, 16, folder)
    reports = [printer, preview, page_setup, copy, sheet, manage, edit_report, identify]
    _tabs.write_png(os.path.join(OUT, "report-toolbar.png"), 16 * len(reports), 16,
                    strip(reports))
    _tabs.write_png(os.path.join(OUT, "hand-cursor.png"), 32, 32, hand)
    summary = [printer, preview, copy, sheet, edit_summary]
    _tabs.write_png(os.path.join(OUT, "summary-toolbar.png"), 16 * len(summary), 16,
                    strip(summary))


if __name__ == "__main__":
    main()
