#!/usr/bin/python3
"""Writes the workbook model's round-trip source with xlwt: every cell kind (text, whole and
fractional numbers, a date, Booleans, blanks) and formulas whose results are a number, a text,
a Boolean and an error, on two sheets.
Usage: make_model_corpus.py OUT.xls"""
import datetime
import sys

import xlwt

book = xlwt.Workbook(encoding="utf-8")
data = book.add_sheet("Data")
date = xlwt.easyxf(num_format_str="yyyy-mm-dd")
blank = xlwt.easyxf("pattern: pattern solid, fore_colour yellow")
rows = [
    ("Force", 12, 2.5, True),
    ("Kraft 中文", -7, 0.125, False),
    ("third", 536870913, 1e-5, True),
]
for r, (text, whole, fraction, flag) in enumerate(rows):
    data.write(r, 0, text)
    data.write(r, 1, whole)
    data.write(r, 2, fraction)
    data.write(r, 3, flag)
data.write(3, 0, datetime.date(2019, 6, 17), date)
data.write(3, 1, "", blank)
data.write(3, 2, "", blank)
data.write(5, 0, xlwt.Formula("SUM(B1:B3)"))
data.write(5, 1, xlwt.Formula('A1&"!"'))
data.write(5, 2, xlwt.Formula("ISNUMBER(B1)"))
data.write(5, 3, xlwt.Formula("1/0"))
second = book.add_sheet("Second")
second.write(0, 0, "Force")
second.write(2, 1, 42)
book.save(sys.argv[1])
