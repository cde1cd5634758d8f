"""Reads an export of the dialog tests back with an independent reader and prints its rows, one a
line, cells joined by "|".

KIND FILE, KIND one of: csv (csv module), xls (xlrd), xlsx (openpyxl), ods (odfpy), docx
(python-docx, the first table), dbf (dbfread, captions first), sql (sqlite3 runs the script).
"""
import sys


def cells(values):
    return "|".join("" if v is None else str(v) for v in values)


def main(kind, path):
    if kind == "csv":
        import csv
        for row in csv.reader(open(path, newline="", encoding="utf-8-sig")):
            print(cells(row))
    elif kind == "xls":
        import xlrd
        sheet = xlrd.open_workbook(path).sheet_by_index(0)
        for r in range(sheet.nrows):
            print(cells(c.value for c in sheet.row(r)))
    elif kind == "xlsx":
        import openpyxl
        for row in openpyxl.load_workbook(path).active.iter_rows(values_only=True):
            print(cells(row))
    elif kind == "ods":
        from odf.opendocument import load
        from odf.table import Table, TableRow, TableCell
        from odf import teletype
        table = load(path).spreadsheet.getElementsByType(Table)[0]
        for row in table.getElementsByType(TableRow):
            print(cells(teletype.extractText(c) for c in row.getElementsByType(TableCell)))
    elif kind == "docx":
        import docx
        for row in docx.Document(path).tables[0].rows:
            print(cells(c.text for c in row.cells))
    elif kind == "dbf":
        import dbfread
        table = dbfread.DBF(path)
        print(cells(table.field_names))
        for record in table:
            print(cells(record.values()))
    elif kind == "sql":
        import sqlite3, re
        script = open(path, encoding="utf-8").read()
        db = sqlite3.connect(":memory:")
        db.executescript(script)
        name = re.search(r"insert\s+into\s+[\"`\[]?(\w+)", script, re.I).group(1)
        print("table", name)
        for row in db.execute("SELECT * FROM " + name):
            print(cells(row))
    else:
        sys.exit("unknown kind " + kind)


main(sys.argv[1], sys.argv[2])
