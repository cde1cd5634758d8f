#!/usr/bin/python3
"""Reads the "Reading" column of a table exported with NaN, +inf, -inf and other doubles back with
the independent reader of its format, and prints what the reader found, one value per row:
"#NUM!" for an error cell, "empty" for a cell with neither value nor text, "null" for a database
null, a number as Python's repr of the float, and any other text as "'text'".

Usage: non_finite_readback.py KIND FILE
  KIND  xlsx (openpyxl), xls (xlrd), ods (odfpy), csv (the text of a CSV, LibreOffice's too),
        sql (the script run by SQLite), sqlite (a database), dbf (dbfread), xml (the record
        elements of an Access XML file), docx (python-docx), odt (odfpy)

The file's first row holds the captions; the reading is the second column (the only one of an
XML record that may be left out). Prints the values joined by " | ".
"""
import csv
import sqlite3
import sys
import xml.etree.ElementTree as ElementTree


def number(value):
    if value is None:
        return "null"
    if isinstance(value, (int, float)) and not isinstance(value, bool):
        return repr(float(value))
    return repr(value)


def read_xlsx(path):
    import openpyxl
    sheet = openpyxl.load_workbook(path).active
    cells = [row[1] for row in sheet.iter_rows(min_row=2)]
    return [c.value if c.data_type == "e" else "empty" if c.value is None else number(c.value) for c in cells]


def read_xls(path):
    import xlrd
    sheet = xlrd.open_workbook(path).sheet_by_index(0)
    out = []
    for r in range(1, sheet.nrows):
        cell = sheet.cell(r, 1)
        if cell.ctype == xlrd.XL_CELL_ERROR:
            out.append(xlrd.error_text_from_code[cell.value])
        elif cell.ctype == xlrd.XL_CELL_EMPTY or cell.ctype == xlrd.XL_CELL_BLANK:
            out.append("empty")
        else:
            out.append(number(cell.value))
    return out


def read_ods(path):
    from odf import opendocument, table, teletype
    rows = opendocument.load(path).spreadsheet.getElementsByType(table.TableRow)[1:]
    out = []
    for row in rows:
        cell = row.getElementsByType(table.TableCell)[1]
        kind, text = cell.getAttribute("valuetype"), teletype.extractText(cell)
        if kind == "float":
            out.append(number(float(cell.getAttribute("value"))))
        elif not kind and not text:
            out.append("empty")
        else:
            out.append(repr(text))
    return out


def read_csv(path):
    with open(path, encoding="utf-8-sig", newline="") as f:
        rows = list(csv.reader(f))[1:]
    return [repr(row[1]) if row[1] else "empty" for row in rows]


def query(connection):
    return [number(v) for (v,) in connection.execute('select "Reading" from "readings" order by "ID"')]


def read_sql(path):
    connection = sqlite3.connect(":memory:")
    with open(path, encoding="utf-8-sig") as f:
        connection.executescript(f.read())
    return query(connection)


def read_sqlite(path):
    return query(sqlite3.connect(path))


def read_dbf(path):
    import dbfread
    return [number(record["READING"]) for record in dbfread.DBF(path)]


def read_xml(path):
    root = ElementTree.parse(path).getroot()
    records = [e for e in root if not e.tag.endswith("schema")]
    return [next((repr(c.text) for c in record if c.tag == "Reading"), "null") for record in records]


def read_docx(path):
    import docx
    rows = docx.Document(path).tables[0].rows[1:]
    return [repr(row.cells[1].text) for row in rows]


def read_odt(path):
    from odf import opendocument, table, teletype
    rows = opendocument.load(path).text.getElementsByType(table.TableRow)[1:]
    return [repr(teletype.extractText(row.getElementsByType(table.TableCell)[1])) for row in rows]


READERS = {"xlsx": read_xlsx, "xls": read_xls, "ods": read_ods, "csv": read_csv, "sql": read_sql,
           "sqlite": read_sqlite, "dbf": read_dbf, "xml": read_xml, "docx": read_docx, "odt": read_odt}

if __name__ == "__main__":
    try:
        print(" | ".join(READERS[sys.argv[1]](sys.argv[2])))
    except Exception as e:  # what went wrong is the test's finding
        print("%s: %s" % (type(e).__name__, e))
