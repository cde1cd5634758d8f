#!/usr/bin/python3
"""Reads an export of the hostile fixture with an independent reader and compares the named
columns with the fixture's values (a JSON file of rows). Prints "ok", or one line per cell that
differs (at most twenty, then their count).

    hostile_readback.py KIND FILE EXPECTED.json COLUMN,COLUMN,...

KIND names the reader; every reader yields the caption row first, then one list of cell texts
per row (None for a cell the reader has no value for)."""
import csv
import json
import sqlite3
import sys


def read_csv(path):
    with open(path, newline="", encoding="utf-8") as f:
        yield from csv.reader(f)


def read_txt(path):
    """Fixed-width text of ID, Int32, Big, Amount and Stamp: blanks separate the cells, and a
    row of nulls holds its ID alone. The date-time holds a blank of its own, so it is the rest."""
    with open(path, encoding="utf-8-sig") as f:
        lines = [line.rstrip("\r\n") for line in f if line.strip()]
    yield lines[0].split()
    for line in lines[1:]:
        cells = line.split(None, 4)
        yield cells if len(cells) > 1 else cells + [""] * 4


def read_sqlite(path, table):
    connection = sqlite3.connect(path)
    cursor = connection.execute('select * from "%s"' % table)
    yield [d[0] for d in cursor.description]
    for row in cursor:
        yield [None if v is None else (v.hex() if isinstance(v, bytes) else str(v)) for v in row]


def read_dbf(path):
    import dbfread
    table = dbfread.DBF(path, encoding="utf-8", char_decode_errors="strict")
    yield [f.name for f in table.fields]
    for record in table:
        yield [None if record[f.name] is None else str(record[f.name]) for f in table.fields]


def read_xml_datapacket(path):
    import xml.etree.ElementTree as ET
    root = ET.parse(path).getroot()
    names = [f.get("attrname") or f.get("FieldName") for f in root.iter("FIELD")]
    yield names
    for row in root.iter("ROW"):
        yield [row.get(n) for n in names]


def read_docx(path):
    """Cell texts as Word shows them: a break element is a line break, a line feed inside a text
    element a blank."""
    import docx
    table = docx.Document(path).tables[0]
    for row in table.rows:
        cells = []
        for cell in row.cells:
            paragraphs = []
            for p in cell._tc.iter("{%s}p" % W):
                text = ""
                for element in p.iter("{%s}t" % W, "{%s}br" % W):
                    text += "\n" if element.tag.endswith("}br") else (element.text or "").replace("\n", " ")
                paragraphs.append(text)
            cells.append("\n".join(paragraphs))
        yield cells


W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"


def read_odt(path):
    from odf import opendocument, table, teletype, text
    document = opendocument.load(path)
    for row in document.getElementsByType(table.TableRow):
        cells = []
        for cell in row.getElementsByType(table.TableCell):
            cells.append("\n".join(teletype.extractText(p) for p in cell.getElementsByType(text.P)))
        yield cells


def read_html(path):
    from html.parser import HTMLParser

    class Cells(HTMLParser):
        def __init__(self):
            super().__init__(convert_charrefs=True)
            self.rows, self.cell = [], None

        def handle_starttag(self, tag, attrs):
            if tag == "tr":
                self.rows.append([])
            elif tag in ("td", "th"):
                self.cell = ""
            elif tag in ("br", "p") and self.cell:
                self.cell += BREAK

        def handle_endtag(self, tag):
            if tag in ("td", "th") and self.cell is not None:
                self.rows[-1].append(html_text(self.cell))
                self.cell = None

        def handle_data(self, data):
            if self.cell is not None:
                self.cell += data

    parser = Cells()
    with open(path, encoding="utf-8") as f:
        parser.feed(f.read())
    yield from (row for row in parser.rows if row)


BREAK = "\x00"


def html_text(text):
    """Text as a browser shows it: runs of blanks (no-break spaces too) as one, a break element
    as a line break, no blanks around a line break."""
    lines_ = [" ".join(line.replace("\xa0", " ").split()) for line in text.split(BREAK)]
    while lines_ and not lines_[-1]:
        lines_.pop()
    return "\n".join(lines_)


def lines(text):
    return text.replace("\r\n", "\n").replace("\r", "\n")


def same(column, expected, got, html):
    """Whether a cell reads back as the fixture's value: integers exactly, floats to the fifteen
    digits the general format shows, texts with any line break as LF (in HTML as a browser shows
    them). An empty text may read back as no value."""
    if expected is None or expected == "":
        return got in (None, "")
    if got is None:
        return False
    if column in ("ID", "Int32", "Big"):
        try:
            return int(got.replace(",", "").strip()) == expected
        except ValueError:
            return False
    if column == "Amount":
        try:
            return float("%.15g" % expected) == float("%.15g" % float(got))
        except ValueError:
            return False
    if html:
        return got == html_text(lines(expected).replace("\n", BREAK))
    return lines(got) == lines(expected)


def main():
    kind, path, expected_path, columns = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4].split(",")
    readers = {
        "csv": read_csv,
        "txt": read_txt,
        "dbf": read_dbf,
        "xml": read_xml_datapacket,
        "docx": read_docx,
        "odt": read_odt,
        "html": read_html,
    }
    if kind.startswith("sqlite:"):
        rows = list(read_sqlite(path, kind.split(":", 1)[1]))
    else:
        rows = list(readers[kind](path))
    with open(expected_path, encoding="utf-8") as f:
        expected = json.load(f)
    captions = [c.strip().upper() for c in rows[0]]
    faults = []
    missing = [c for c in columns if c.upper()[:10] not in [x[:10] for x in captions]]
    if missing:
        print("columns not found: %s in %s" % (missing, rows[0]))
        return
    if len(rows) - 1 != len(expected):
        faults.append("%d rows read, %d written" % (len(rows) - 1, len(expected)))
    for number, (want, got) in enumerate(zip(expected, rows[1:]), start=1):
        for column in columns:
            index = [x[:10] for x in captions].index(column.upper()[:10])
            cell = got[index] if index < len(got) else None
            if not same(column, want[column], cell, kind == "html"):
                faults.append("row %d %s: wrote %r, read %r" % (number, column, want[column], cell))
    if not faults:
        print("ok")
        return
    for fault in faults[:20]:
        print(fault)
    if len(faults) > 20:
        print("... %d cells differ" % len(faults))


main()
