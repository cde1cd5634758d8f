#!/usr/bin/python3
"""The XLS benchmark's peer: xlwt writes ROWS rows of (integer, float, text) cells, the same cells
the exporter writes, to FILE, and prints the processor seconds it took. Usage: xls_xlwt_peer.py FILE ROWS"""
import sys
import time

import xlwt


def main():
    path, rows = sys.argv[1], int(sys.argv[2])
    start = time.process_time()
    book = xlwt.Workbook()
    sheet = None
    for r in range(rows):
        # xlwt's sheets hold 65,536 rows as BIFF8 does: later rows go on a new sheet.
        if r % 65535 == 0:
            sheet = book.add_sheet("Sheet %d" % (r // 65535 + 1))
            sheet.write(0, 0, "ID"), sheet.write(0, 1, "Force"), sheet.write(0, 2, "Note")
        row = r % 65535 + 1
        sheet.write(row, 0, r)
        sheet.write(row, 1, r * 0.25)
        sheet.write(row, 2, "sample %d" % (r % 1000))
    book.save(path)
    print(time.process_time() - start)


if __name__ == "__main__":
    main()
