#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads a workbook with a spreadsheet library of its own and prints, as JSON,
# what a spreadsheet program would show: for each sheet its frozen cell and
# every cell's type, value and number format, and whether the header is bold.
import datetime
import json
import sys

import openpyxl


def cell_of(cell):
    v = cell.value
    if v is None:
        return {"type": "blank"}
    if isinstance(v, datetime.datetime):
        if v.time() == datetime.time(0) and "h" not in cell.number_format:
            return {"type": "date", "value": v.date().isoformat(), "format": cell.number_format}
        return {"type": "datetime", "value": v.isoformat(), "format": cell.number_format}
    if isinstance(v, datetime.time):
        return {"type": "time", "value": v.isoformat(), "format": cell.number_format}
    if isinstance(v, datetime.date):
        return {"type": "date", "value": v.isoformat(), "format": cell.number_format}
    if isinstance(v, str):
        return {"type": "text", "value": v}
    return {"type": "number", "value": v}


book = openpyxl.load_workbook(sys.argv[1])
out = []
for sheet in book.worksheets:
    rows = [[cell_of(c) for c in row] for row in sheet.iter_rows()]
    header_bold = all(c.font.b for c in next(sheet.iter_rows(max_row=1))) if rows else False
    out.append({"name": sheet.title, "frozen": sheet.freeze_panes, "headerBold": header_bold,
                "rows": rows})
json.dump(out, sys.stdout, ensure_ascii=False)
