"""Reads an export of the dialog tests back with an independent reader and prints its rows, one a
line, cells joined by "|".

KIND FILE, KIND one of: csv (csv module), xls (xlrd), xls-font-colours (xlrd: each cell's font
colour as RRGGBB, "auto" for the window text colour), xlsx (openpyxl), ods and odt (odfpy, the
first table), docx (python-docx, the first table), dbf (dbfread, captions first), sql (sqlite3 runs
the script), access (sqlite3 opens the database), html (html.parser, the table's cells), xml
(ElementTree, each record's values), pdf (pdftotext, its lines), txt (the lines as written).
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
    elif kind == "xls-font-colours":
        import xlrd
        book = xlrd.open_workbook(path, formatting_info=True)
        sheet = book.sheet_by_index(0)

        def colour(c):
            rgb = book.colour_map.get(book.font_list[book.xf_list[c.xf_index].font_index].colour_index)
            return "auto" if rgb is None else "%02X%02X%02X" % rgb

        for r in range(sheet.nrows):
            print(cells(colour(c) for c in sheet.row(r)))
    elif kind == "xlsx":
        import openpyxl
        for row in openpyxl.load_workbook(path).active.iter_rows(values_only=True):
            print(cells(row))
    elif kind in ("ods", "odt"):
        from odf.opendocument import load
        from odf.table import Table, TableRow, TableCell
        from odf import teletype
        table = load(path).body.getElementsByType(Table)[0]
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
    elif kind == "access":
        import sqlite3
        db = sqlite3.connect(path)
        name = db.execute("SELECT name FROM sqlite_master WHERE type = \"table\"").fetchone()[0]
        print("table", name)
        for row in db.execute("SELECT * FROM \"%s\"" % name):
            print(cells(row))
    elif kind == "html":
        from html.parser import HTMLParser

        class Rows(HTMLParser):
            def __init__(self):
                super().__init__()
                self.row, self.cell = None, None

            def handle_starttag(self, tag, attrs):
                if tag == "tr":
                    self.row = []
                elif tag in ("td", "th") and self.row is not None:
                    self.cell = ""

            def handle_data(self, data):
                if self.cell is not None:
                    self.cell += data

            def handle_endtag(self, tag):
                if tag in ("td", "th") and self.cell is not None:
                    # Blanks may be written as no-break spaces.
                    self.row.append(" ".join(self.cell.replace("\xa0", " ").split()))
                    self.cell = None
                elif tag == "tr" and self.row is not None:
                    print(cells(self.row))
                    self.row = None

        Rows().feed(open(path, encoding="utf-8", errors="replace").read())
    elif kind == "xml":
        import xml.etree.ElementTree as ET
        for element in ET.parse(path).getroot().iter():
            values = [v for k, v in element.attrib.items()]
            if len(values) >= 3:
                print(cells(values))
    elif kind == "pdf":
        import subprocess
        print(subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True, text=True, check=True).stdout)
    elif kind == "txt":
        print(open(path, encoding="utf-8", errors="replace").read())
    else:
        sys.exit("unknown kind " + kind)


main(sys.argv[1], sys.argv[2])
