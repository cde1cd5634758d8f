#!/usr/bin/python3
"""Checks an XLS file with independent readers: olefile in strict mode (any irregularity of the
container raises), then xlrd with formatting_info. The checks are Python statements read from
standard input and run with these names:

  book             the xlrd workbook
  streams          the container's stream names
  cell(s, r, c)    a dict of sheet s's cell (r, c): v (value), t (type), fmt (number format),
                   bold (weight 700 or more), italic, font, height, color (font colour index), fill (pattern colour
                   index), pattern, borders ([left, right, top, bottom] line styles)
  eq(a, b, what)   asserts a == b, naming what when it fails

Prints "ok" when every statement passed; otherwise the failure and exits with 1.
Usage: xls_check.py FILE < checks
"""
import sys
import traceback

import olefile
import xlrd

TYPES = {xlrd.XL_CELL_EMPTY: "empty", xlrd.XL_CELL_TEXT: "text", xlrd.XL_CELL_NUMBER: "number",
         xlrd.XL_CELL_DATE: "date", xlrd.XL_CELL_BOOLEAN: "bool", xlrd.XL_CELL_ERROR: "error",
         xlrd.XL_CELL_BLANK: "blank"}


def main():
    path = sys.argv[1]
    ole = olefile.OleFileIO(path, raise_defects=olefile.DEFECT_INCORRECT)
    streams = ["/".join(s) for s in ole.listdir()]
    ole.close()
    book = xlrd.open_workbook(path, formatting_info=True)

    def cell(s, r, c):
        sheet = book.sheet_by_index(s)
        value = sheet.cell(r, c)
        xf = book.xf_list[value.xf_index]
        font = book.font_list[xf.font_index]
        return {"v": value.value, "t": TYPES[value.ctype], "fmt": book.format_map[xf.format_key].format_str,
                "bold": font.weight >= 700, "italic": bool(font.italic), "font": font.name, "height": font.height,
                "color": font.colour_index, "fill": xf.background.pattern_colour_index,
                "pattern": xf.background.fill_pattern,
                "borders": [xf.border.left_line_style, xf.border.right_line_style, xf.border.top_line_style,
                            xf.border.bottom_line_style]}

    def eq(a, b, what=""):
        assert a == b, "%s: %r != %r" % (what, a, b)

    try:
        exec(sys.stdin.read(), {"book": book, "streams": streams, "cell": cell, "eq": eq, "xlrd": xlrd})
    except Exception:
        traceback.print_exc(file=sys.stdout)
        sys.exit(1)
    print("ok")


if __name__ == "__main__":
    main()
