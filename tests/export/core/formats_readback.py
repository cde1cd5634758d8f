#!/usr/bin/python3
"""Reads an exported file with an independent library and prints its rows as JSON, one row a
line, every cell a string (None for a missing cell), binary cells as hexadecimal."""
import json
import sys


def xml_datapacket(path):
    import xml.etree.ElementTree as ET
    root = ET.parse(path).getroot()
    names = [f.get("FieldName") for f in root.iter("FIELD")]
    yield [f.get("DisplayLabel") for f in root.iter("FIELD")]
    for row in root.iter("ROW"):
        yield [row.get(n) for n in names]


def xml_access(path, names, record):
    import xml.etree.ElementTree as ET
    root = ET.parse(path).getroot()
    for row in root.iter(record):
        yield [None if row.find(n) is None else (row.find(n).text or "") for n in names]


def docx(path):
    """The text paragraphs before and after the table, the table's rows, and the fonts."""
    import docx as python_docx
    import docx.table
    document = python_docx.Document(path)
    body = document.element.body
    for child in body.iterchildren():
        tag = child.tag.rsplit("}", 1)[-1]
        if tag == "p":
            text = "".join(t.text or "" for t in child.iter() if t.tag.endswith("}t"))
            if text:
                yield [text]
        elif tag == "tbl":
            table = python_docx.table.Table(child, document)
            for row in table.rows:
                yield [cell.text for cell in row.cells]
    fonts = set()
    for element in body.iter():
        if element.tag.endswith("}rFonts"):
            for key, value in element.attrib.items():
                if key.endswith("}eastAsia") or key.endswith("}ascii"):
                    fonts.add(value)
    yield ["fonts"] + sorted(f for f in fonts if not f.isascii())


def dbf(path, encoding):
    """Field names and types, then the records; memos in hexadecimal, since they may be binary."""
    import dbfread
    table = dbfread.DBF(path, encoding=encoding, char_decode_errors="surrogateescape")
    yield ["%s:%s%d.%d" % (f.name, f.type, f.length, f.decimal_count) for f in table.fields]
    for record in table:
        row = []
        for f in table.fields:
            value = record[f.name]
            if value is not None and f.type == "M":
                value = value.encode(encoding, "surrogateescape").hex().upper()
            row.append(None if value is None else str(value))
        yield row


def main():
    kind = sys.argv[1]
    if kind == "xml-datapacket":
        rows = xml_datapacket(sys.argv[2])
    elif kind == "xml-access":
        rows = xml_access(sys.argv[2], sys.argv[3].split(","), sys.argv[4])
    elif kind == "dbf":
        rows = dbf(sys.argv[2], sys.argv[3])
    elif kind == "docx":
        rows = docx(sys.argv[2])
    else:
        raise SystemExit("unknown kind " + kind)
    for row in rows:
        print(json.dumps(row, ensure_ascii=False))


main()
