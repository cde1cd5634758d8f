#!/usr/bin/python3
"""Reads spreadsheets exported from the hostile fixture back with independent readers and compares
every cell with the fixture's values (the JSON of WriteHostileExpectation).

Usage: office_readback.py EXPECTED.json CUT READER FILE [SHEET]
  CUT     the longest text a cell of FILE holds (0: no limit); longer texts are expected cut there
          without splitting a surrogate pair
  READER  xls (xlrd), xlsx (openpyxl), ods (odfpy), csv (a CSV that LibreOffice or gnumeric made
          from the file: texts and integers only, as the numbers' shown form follows the formats),
          csv-flat (the same with texts compared without their line breaks and tabs)
  SHEET   the sheet name the file must carry

Row 1 holds the captions, row 2 on the fixture's rows. Date-times are written as numbers where the
sheet can count them (read back to the millisecond) and as their text "yyyy-mm-dd hh:nn:ss"
otherwise. Prints "ok", or one line per difference (at most 20) and exits with 1.
"""
import base64
import csv
import datetime
import json
import re
import sys

FIELDS = ["ID", "Int32", "Big", "Amount", "Stamp", "Note", "Memo", "Data"]


def cut(text, limit):
    if not limit or len(text.encode("utf-16-le")) // 2 <= limit:
        return text
    units = text.encode("utf-16-le", "surrogatepass")[:2 * limit]
    if 0xD800 <= int.from_bytes(units[-2:], "little") <= 0xDBFF:
        units = units[:-2]
    return units.decode("utf-16-le")


def cell_text(text, limit):
    """A text as a spreadsheet cell holds it: line breaks as LF, cut at the limit."""
    return cut(text.replace("\r\n", "\n").replace("\r", "\n"), limit)


def stamp(text):
    return datetime.datetime.strptime(text, "%Y-%m-%d %H:%M:%S.%f")


def to_millisecond(moment):
    return moment + datetime.timedelta(microseconds=round(moment.microsecond / 1000) * 1000 - moment.microsecond)


class Checker:
    def __init__(self, expected, limit, flat):
        self.expected = expected
        self.limit = limit
        self.flat = flat
        self.faults = []

    def fault(self, row, field, got, want):
        self.faults.append("row %d %s: got %r, want %r" % (row, field, str(got)[:80], str(want)[:80]))

    def same(self, row, field, got, want):
        if got != want:
            self.fault(row, field, got, want)

    def text(self, row, field, got):
        want = cell_text(self.expected[row - 1][field] or "", self.limit)
        got = got or ""
        if self.flat:
            want, got = re.sub("[\n\t]", "", want), re.sub("[\n\t]", "", got)
        self.same(row, field, got, want)

    def number(self, row, field, got, as_text):
        """as_text: the file holds numbers as text (integers exact, other numbers with the 15
        significant digits of the general format); else as doubles."""
        want = self.expected[row - 1][field]
        if want is None:
            self.same(row, field, got in (None, ""), True)
        elif as_text and isinstance(want, int):
            self.same(row, field, int(got) if isinstance(got, (int, str)) and got != "" else got, want)
        elif as_text:
            self.same(row, field, float(got) if got not in (None, "") else got, float("%.15g" % want))
        else:
            self.same(row, field, float(got) if got not in (None, "") else got, float(want))

    def date(self, row, got):
        want = self.expected[row - 1]["Stamp"]
        if want is None:
            self.same(row, "Stamp", got in (None, ""), True)
        elif isinstance(got, str):
            self.same(row, "Stamp", got, want[:19])
        else:
            self.same(row, "Stamp", to_millisecond(got), stamp(want))

    def blob(self, row, got):
        want = self.expected[row - 1]["Data"]
        if want is None:
            self.same(row, "Data", got in (None, ""), True)
        else:
            self.same(row, "Data", base64.b64decode(re.sub(r"\s", "", got or "")).hex(), want)


def read_xls(path, check):
    import xlrd
    book = xlrd.open_workbook(path)
    sheet = book.sheet_by_index(0)
    check.same(0, "rows", sheet.nrows, len(check.expected) + 1)
    for r in range(1, min(sheet.nrows, len(check.expected) + 1)):
        cells = sheet.row(r)
        value = lambda c: cells[c].value if c < len(cells) else ""
        check.number(r, "ID", value(0), False)
        check.number(r, "Int32", value(1), False)
        check.number(r, "Big", value(2), False)
        check.number(r, "Amount", value(3), False)
        stamp_cell = cells[4] if len(cells) > 4 else None
        if stamp_cell is not None and stamp_cell.ctype == xlrd.XL_CELL_DATE:
            check.date(r, xlrd.xldate_as_datetime(stamp_cell.value, book.datemode))
        else:
            check.date(r, value(4))
        check.text(r, "Note", value(5))
        check.text(r, "Memo", value(6))
    return book.sheet_names()[0]


def read_xlsx(path, check):
    import openpyxl
    book = openpyxl.load_workbook(path)
    sheet = book.worksheets[0]
    rows = list(sheet.iter_rows(values_only=True))
    check.same(0, "rows", len(rows), len(check.expected) + 1)
    for r in range(1, min(len(rows), len(check.expected) + 1)):
        cells = rows[r]
        for c, field in enumerate(["ID", "Int32", "Big", "Amount"]):
            check.number(r, field, cells[c], True)
        check.date(r, cells[4])
        check.text(r, "Note", cells[5])
        check.text(r, "Memo", cells[6])
        check.blob(r, cells[7])
    return sheet.title


def ods_cell_text(cell):
    from odf.namespaces import TEXTNS
    out = []

    def walk(node):
        for child in node.childNodes:
            if child.nodeType == child.TEXT_NODE:
                out.append(child.data)
            elif child.nodeType != child.ELEMENT_NODE:
                continue
            elif child.qname == (TEXTNS, "s"):
                out.append(" " * int(child.getAttrNS(TEXTNS, "c") or 1))
            elif child.qname == (TEXTNS, "tab"):
                out.append("\t")
            elif child.qname == (TEXTNS, "line-break"):
                out.append("\n")
            else:
                walk(child)

    paragraphs = []
    for p in cell.childNodes:
        if p.nodeType == p.ELEMENT_NODE and p.qname == (TEXTNS, "p"):
            out = []
            walk(p)
            paragraphs.append("".join(out))
    return "\n".join(paragraphs)


def read_ods(path, check):
    from odf.namespaces import OFFICENS, TABLENS
    from odf.opendocument import load
    from odf.table import Table, TableRow
    doc = load(path)
    table = doc.spreadsheet.getElementsByType(Table)[0]
    rows = table.getElementsByType(TableRow)
    check.same(0, "rows", len(rows), len(check.expected) + 1)
    for r in range(1, min(len(rows), len(check.expected) + 1)):
        cells = [c for c in rows[r].childNodes if c.nodeType == c.ELEMENT_NODE and c.qname == (TABLENS, "table-cell")]
        attr = lambda c, name: cells[c].getAttrNS(OFFICENS, name)
        for c, field in enumerate(["ID", "Int32", "Big", "Amount"]):
            check.number(r, field, attr(c, "value"), True)
        want = check.expected[r - 1]["Stamp"]
        iso = None if want is None else want.replace(" ", "T").removesuffix(".000")
        check.same(r, "Stamp", attr(4, "date-value"), iso)
        check.text(r, "Note", ods_cell_text(cells[5]))
        check.text(r, "Memo", ods_cell_text(cells[6]))
    return table.getAttrNS(TABLENS, "name")


def read_csv(path, check):
    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    check.same(0, "rows", len(rows), len(check.expected) + 1)
    for r in range(1, min(len(rows), len(check.expected) + 1)):
        cells = rows[r] + [""] * 8
        for c, field in enumerate(["ID", "Int32"]):
            want = check.expected[r - 1][field]
            check.same(r, field, re.sub(r"[^-0-9]", "", cells[c]), "" if want is None else str(want))
        check.text(r, "Note", cells[5])
        check.text(r, "Memo", cells[6])
    return None


def main():
    expected_path, limit, reader, path = sys.argv[1:5]
    with open(expected_path, encoding="utf-8") as f:
        check = Checker(json.load(f), int(limit), reader == "csv-flat")
    readers = {"xls": read_xls, "xlsx": read_xlsx, "ods": read_ods, "csv": read_csv, "csv-flat": read_csv}
    name = readers[reader](path, check)
    if len(sys.argv) > 5:
        check.same(0, "sheet name", name, sys.argv[5])
    if check.faults:
        print("\n".join(check.faults[:20]))
        sys.exit(1)
    print("ok")


main()
