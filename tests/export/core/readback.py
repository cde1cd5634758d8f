"""Compares the cells a spreadsheet program read from an exported file (converted by it to a
UTF-8 CSV file) with the cells the exporter wrote (a JSON list of rows).

A number may come back as a number (1,234.50 as 1234.5), a date as a date in the program's own
notation, line breaks as LF; anything else must come back as written. Prints one line per
mismatch, or "ok".

Options: --latin1-bytes=CODEC  the program read the file's bytes as Latin-1: its cells are
                               turned back into those bytes and decoded with CODEC;
         --skip ROW,COL        a cell the program cannot read (given more than once).
"""
import csv
import datetime
import json
import re
import sys


def number(text):
    if not re.fullmatch(r"-?[0-9][0-9,]*(\.[0-9]+)?", text):
        return None
    return float(text.replace(",", ""))


def date(text):
    for pattern in ("%Y/%m/%d", "%m/%d/%Y", "%m/%d/%y", "%Y-%m-%d", "%d/%m/%Y"):
        try:
            return datetime.datetime.strptime(text, pattern).date()
        except ValueError:
            pass
    return None


def same(expected, actual):
    expected, actual = expected.replace("\r\n", "\n"), actual.replace("\r\n", "\n")
    if expected == actual:
        return True
    if number(expected) is not None and number(actual) is not None:
        return number(expected) == number(actual)
    return date(expected) is not None and date(expected) == date(actual)


def main():
    args = sys.argv[1:]
    latin1, skip = None, set()
    while args and args[0].startswith("--"):
        option, value = args[0], args[1]
        args = args[2:]
        if option == "--latin1-bytes":
            latin1 = value
        else:
            skip.add(tuple(int(v) for v in value.split(",")))
    converted, expected_file = args
    with open(converted, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    with open(expected_file, encoding="utf-8") as f:
        expected = json.load(f)
    problems = []
    for r, row in enumerate(expected):
        for c, cell in enumerate(row):
            if (r, c) in skip:
                continue
            actual = rows[r][c] if r < len(rows) and c < len(rows[r]) else ""
            if latin1:
                actual = actual.encode("latin-1").decode(latin1)
            if not same(cell, actual):
                problems.append(f"row {r} column {c}: wrote {cell!r}, read {actual!r}")
    if len(rows) > len(expected) and any(any(cell for cell in row) for row in rows[len(expected):]):
        problems.append(f"{len(rows) - len(expected)} rows more than written")
    print("\n".join(problems) if problems else "ok")


main()
