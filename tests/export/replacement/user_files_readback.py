"""Reads back a file a replacement test wrote, with an independent reader, and prints how many
rows it holds (the tests write N rows to tell one version of a file from another).

usage: user_files_readback.py KIND PATH   (KIND: csv, dbf, xlsx, xls, ini)
"""
import configparser
import csv
import sys


def rows(kind, path):
    if kind == "csv":
        with open(path, newline="", encoding="utf-8") as f:
            return len(list(csv.reader(f))) - 1
    if kind == "dbf":
        import dbfread
        table = dbfread.DBF(path, char_decode_errors="strict")
        records = list(table)
        # Each row's memo is its own: a memo file from another export reads as other notes.
        for record in records:
            if record["NOTE"] != "note %d" % record["ID"]:
                raise SystemExit("row %d has the memo %r" % (record["ID"], record["NOTE"]))
        return len(records)
    if kind == "xlsx":
        import openpyxl
        return openpyxl.load_workbook(path).active.max_row - 1
    if kind == "xls":
        import xlrd
        return xlrd.open_workbook(path).sheet_by_index(0).nrows - 1
    if kind == "ini":
        parser = configparser.ConfigParser()
        with open(path, encoding="utf-8-sig") as f:
            parser.read_file(f)
        return len(parser["TEST"])
    raise SystemExit("unknown kind " + kind)


if __name__ == "__main__":
    print(rows(sys.argv[1], sys.argv[2]))
