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


def main():
    kind = sys.argv[1]
    if kind == "xml-datapacket":
        rows = xml_datapacket(sys.argv[2])
    elif kind == "xml-access":
        rows = xml_access(sys.argv[2], sys.argv[3].split(","), sys.argv[4])
    else:
        raise SystemExit("unknown kind " + kind)
    for row in rows:
        print(json.dumps(row, ensure_ascii=False))


main()
