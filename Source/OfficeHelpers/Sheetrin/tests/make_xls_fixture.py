#!/usr/bin/python3
"""Writes the workbooks the reader's tests read, into the folder given: value-map.xls (the older
binary workbook: a value-mapping list with its header row, text and number keys, one default
row, and a second sheet the reader leaves alone) other-order.xlsx (the same list with the header's
columns in another order and a boolean, written by openpyxl) and shared-strings.xlsx (a small
list whose texts stand in a shared-string table, one of them in rich-text runs with a
phonetic run, written part by part). Run once; the files are kept in tests/data."""
import datetime
import sys

import os
import zipfile

import openpyxl
import xlwt

book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("Map")
rows = [
    ("Value", "Maps To", "Default"),
    ("Sales", "Revenue", 0),
    ("Engineering", "R&D", 1),
    (42, "Answer", 0),
    ("Zürich", "Schweiz", 0),
]
for r, row in enumerate(rows):
    for c, value in enumerate(row):
        sheet.write(r, c, value)
sheet.write(5, 0, 2.5)
sheet.write(5, 1, "Half")
other = book.add_sheet("Other")
other.write(0, 0, "not read")
folder = sys.argv[1] if len(sys.argv) > 1 else "."
book.save(os.path.join(folder, "value-map.xls"))

shared = openpyxl.Workbook()
first = shared.active
first.title = "Map"
first.append(["Default", "Value", "mapsto"])
first.append([0, "Sales", "Revenue"])
first.append([1, "Engineering", "R&D"])
first.append([0, 42, "Answer"])
first.append([0, "Zürich", "Schweiz"])
first["B6"] = "Mixed"
first["C6"] = True
shared.create_sheet("Other")["A1"] = "not read"
shared.save(os.path.join(folder, "other-order.xlsx"))

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
parts = {
    "[Content_Types].xml": '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>',
    "xl/workbook.xml": f'<workbook xmlns="{MAIN}" xmlns:r="{REL}"><sheets><sheet name="List" sheetId="1" r:id="rId7"/></sheets></workbook>',
    "xl/_rels/workbook.xml.rels": '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId7" Type="worksheet" Target="worksheets/list.xml"/></Relationships>',
    "xl/sharedStrings.xml": f'<sst xmlns="{MAIN}" count="4" uniqueCount="4"><si><t>Value</t></si><si><t>Map To</t></si><si><r><t>North </t></r><r><t>East</t></r><rPh><t>ignored</t></rPh></si><si><t xml:space="preserve"> spaced </t></si></sst>',
    "xl/worksheets/list.xml": f'<worksheet xmlns="{MAIN}"><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row><row r="3"><c r="A3" t="s"><v>2</v></c><c r="B3" t="s"><v>3</v></c></row><row r="4"><c r="A4"><v>1.25</v></c><c r="C4" t="b"><v>1</v></c></row></sheetData></worksheet>',
}
with zipfile.ZipFile(os.path.join(folder, "shared-strings.xlsx"), "w", zipfile.ZIP_DEFLATED) as out:
    for name, text in parts.items():
        out.writestr(name, text)
