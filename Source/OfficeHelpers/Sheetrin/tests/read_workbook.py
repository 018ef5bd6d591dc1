#!/usr/bin/env python3
"""Prints a workbook's first sheet as the spreadsheet reader sees it: one line per row, cells
separated by tabs, each cell as <kind>:<value> (s text, n number, d date, - empty)."""
import datetime
import sys

import openpyxl

sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
for row in sheet.iter_rows():
    cells = []
    for cell in row:
        value = cell.value
        if value is None:
            cells.append("-:")
        elif isinstance(value, datetime.datetime):
            cells.append("d:" + value.date().isoformat())
        elif isinstance(value, (int, float)):
            cells.append("n:" + repr(float(value)))
        else:
            cells.append("s:" + str(value))
    print("\t".join(cells))
print("widths:" + ",".join(
    "%s=%g" % (key, dim.width) for key, dim in sorted(sheet.column_dimensions.items()) if dim.width))
