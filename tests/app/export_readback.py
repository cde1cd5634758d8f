"""Reads the program's exports back with independent readers, several files in one run.

Arguments: KIND FILE pairs. For each file it prints "== KIND", then "sheet NAME" where the format
names its sheet, then the file's lines in order, cells joined by "|": csv (csv module), xls
(xlrd), xlsx (openpyxl), ods (odfpy), docx (python-docx: paragraphs, then table rows), pdf
(pdftotext -bbox: the words of each line, left to right), access (sqlite3: the table's rows).
"""
import subprocess
import sys


def text(value):
    if value is None:
        return ""
    if isinstance(value, float) and value.is_integer():
        return str(int(value))
    return str(value)


def cells(values):
    # Trailing empty cells are only the width of the sheet's widest row.
    shown = [text(v) for v in values]
    while shown and shown[-1] == "":
        shown.pop()
    return "|".join(shown)


def read(kind, path):
    if kind == "csv":
        import csv
        for row in csv.reader(open(path, newline="", encoding="utf-8-sig")):
            yield cells(row)
    elif kind == "xls":
        import xlrd
        book = xlrd.open_workbook(path, formatting_info=True)
        sheet = book.sheet_by_index(0)
        yield "sheet " + sheet.name
        for r in range(sheet.nrows):
            row = sheet.row(r)
            yield cells(c.value for c in row)
            # How Excel shows the first cell of each row that holds a number.
            if row and row[0].ctype == xlrd.XL_CELL_NUMBER:
                yield "format " + book.format_map[book.xf_list[row[0].xf_index].format_key].format_str
    elif kind == "xlsx":
        import openpyxl
        sheet = openpyxl.load_workbook(path).active
        yield "sheet " + sheet.title
        for row in sheet.iter_rows():
            yield cells(c.value for c in row)
            if row and isinstance(row[0].value, (int, float)):
                yield "format " + row[0].number_format
    elif kind == "ods":
        from odf import teletype
        from odf.opendocument import load
        from odf.table import Table, TableCell, TableRow
        table = load(path).body.getElementsByType(Table)[0]
        yield "sheet " + str(table.getAttribute("name"))
        for row in table.getElementsByType(TableRow):
            yield cells(teletype.extractText(c) for c in row.getElementsByType(TableCell))
    elif kind == "docx":
        import docx
        document = docx.Document(path)
        for paragraph in document.paragraphs:
            yield paragraph.text
        table = document.tables[0]
        # Each row's cells as written: a header row has one cell however wide the grid is.
        for row in table.rows:
            yield cells(docx.table._Cell(tc, table).text for tc in row._tr.tc_lst)
    elif kind == "pdf":
        # Words placed by position: those on one baseline of a page make a line, left to right.
        import html
        import re
        out = subprocess.run(["pdftotext", "-bbox", path, "-"], capture_output=True, text=True, check=True).stdout
        for page in out.split("<page ")[1:]:
            lines = {}
            for x, y, word in re.findall(r'<word xMin="([\d.]+)" yMin="[\d.]+" xMax="[\d.]+" yMax="([\d.]+)">(.*?)</word>', page):
                lines.setdefault(round(float(y)), []).append((float(x), html.unescape(word)))
            for y in sorted(lines):
                yield "|".join(word for x, word in sorted(lines[y]))
    elif kind == "access":
        import sqlite3
        db = sqlite3.connect(path)
        name = db.execute("SELECT name FROM sqlite_master WHERE type = 'table'").fetchone()[0]
        yield "table " + name
        for row in db.execute('SELECT * FROM "%s"' % name):
            yield cells(row)
    else:
        raise SystemExit("unknown kind " + kind)


def main(args):
    for kind, path in zip(args[0::2], args[1::2]):
        print("== " + kind)
        for line in read(kind, path):
            print(line)


if __name__ == "__main__":
    main(sys.argv[1:])
