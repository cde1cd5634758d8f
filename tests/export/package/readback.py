"""Reads a package back with an independent library and prints what it finds, one fact a line.

xlsx FILE: openpyxl; sheet, dimension, widths, then every non-empty cell with its value, type,
           number format, font, fill, border and alignment.
docx FILE: python-docx; the table's rows with their cells' texts, run properties, borders,
           shading, and the pictures with their sizes in EMU.
ods FILE / odt FILE: odfpy; every cell (value type, value attributes, text), every style name
           used by an element and whether a style of that name is declared.
"""
import sys, zipfile


def xlsx(path):
    import openpyxl
    wb = openpyxl.load_workbook(path)
    ws = wb.worksheets[0]
    print("sheet", repr(ws.title), "sheets", len(wb.worksheets))
    raw = zipfile.ZipFile(path).read("xl/worksheets/sheet1.xml").decode()
    start = raw.find("<dimension ref=\"")
    print("dimension", raw[start + 16:raw.find("\"", start + 16)])
    for letter, dim in sorted(ws.column_dimensions.items()):
        if dim.width:
            print("width", letter, int(dim.width))
    for row in ws.iter_rows():
        for c in row:
            if c.value is None and not c.has_style:
                continue
            f = c.font
            font = "%s %s%s%s%s #%s" % (f.name, int(f.sz or 0), "b" if f.b else "", "i" if f.i else "",
                                       "u" if f.u else "", (f.color.rgb if f.color is not None and f.color.type == "rgb" else "-"))
            fill = c.fill.fgColor.rgb if c.fill.patternType == "solid" else "none"
            b = c.border.left
            border = "%s/%s" % (b.style, b.color.rgb if b.color is not None and b.color.type == "rgb" else
                                (b.color.indexed if b.color is not None else "-"))
            print("%s %s %r [%s] font=%s fill=%s border=%s align=%s/%s" % (
                c.coordinate, type(c.value).__name__, c.value, c.number_format, font, fill, border,
                c.alignment.horizontal, c.alignment.vertical))


def docx(path):
    import docx as d
    from docx.oxml.ns import qn
    doc = d.Document(path)
    print("tables", len(doc.tables), "section", doc.sections[0].orientation, doc.sections[0].page_width)
    for r, row in enumerate(doc.tables[0].rows):
        cells = row._tr.findall(qn("w:tc"))
        print("row", r, "cells", len(cells))
        for c, tc in enumerate(cells):
            texts = "".join(t.text or "" for t in tc.iter(qn("w:t")))
            rpr = tc.find(".//" + qn("w:r") + "/" + qn("w:rPr"))
            props = []
            if rpr is not None:
                for child in rpr:
                    tag = child.tag.split("}")[1]
                    val = child.get(qn("w:val"))
                    props.append(tag + ("=" + val if val and tag != "lang" else ""))
            borders = tc.find(".//" + qn("w:tcBorders"))
            border = "-" if borders is None else ",".join(
                "%s:%s:%s" % (e.tag.split("}")[1], e.get(qn("w:val")), e.get(qn("w:color"))) for e in borders)
            shd = tc.find(".//" + qn("w:shd"))
            jc = tc.find(".//" + qn("w:jc"))
            print("  cell %d %r props=%s border=%s shd=%s jc=%s" % (
                c, texts, "|".join(props), border, "-" if shd is None else shd.get(qn("w:fill")),
                "-" if jc is None else jc.get(qn("w:val"))))
    for shape in doc.inline_shapes:
        blip = shape._inline.graphic.graphicData.pic.blipFill.blip
        part = doc.part.related_parts[blip.embed]
        print("picture", shape.width, shape.height, part.partname, part.content_type)


def odf(path, kind):
    from odf.opendocument import load
    from odf.namespaces import OFFICENS, TABLENS, TEXTNS, STYLENS
    doc = load(path)
    declared = set()
    for root in (doc.automaticstyles, doc.styles):
        for s in root.childNodes:
            name = s.attributes.get((STYLENS, "name")) if s.nodeType == 1 else None
            if name:
                declared.add(name)
    used = set()

    def walk(node):
        if node.nodeType == 1:
            for key in ((TABLENS, "style-name"), (TEXTNS, "style-name")):
                name = node.attributes.get(key)
                if name:
                    used.add(name)
            for child in node.childNodes:
                walk(child)
    walk(doc.body)
    body = doc.spreadsheet if kind == "ods" else doc.text

    def text_of(node):
        out = ""
        for child in node.childNodes:
            if child.nodeType == 3:
                out += child.data
            elif child.qname == (TEXTNS, "s"):
                out += " " * int(child.attributes.get((TEXTNS, "c"), "1"))
            elif child.qname == (TEXTNS, "tab"):
                out += "\t"
            elif child.qname == (TEXTNS, "line-break"):
                out += "\n"
            else:
                out += text_of(child)
        return out
    for top in body.childNodes:
        if top.nodeType == 1 and top.qname == (TEXTNS, "p"):
            print("paragraph", top.attributes.get((TEXTNS, "style-name")), repr(text_of(top)))
    for r, row in enumerate(body.getElementsByType(__import__("odf.table", fromlist=["TableRow"]).TableRow)):
        cells = [c for c in row.childNodes if c.nodeType == 1 and c.qname == (TABLENS, "table-cell")]
        print("row", r, "cells", len(cells))
        for c, cell in enumerate(cells):
            attrs = cell.attributes
            value = [attrs.get((OFFICENS, k)) for k in ("value", "date-value", "time-value")]
            paras = [text_of(p) for p in cell.childNodes if p.nodeType == 1 and p.qname == (TEXTNS, "p")]
            print("  cell %d %s %s %s %r" % (c, attrs.get((TABLENS, "style-name")), attrs.get((OFFICENS, "value-type")),
                                           "|".join(v for v in value if v is not None) or "-", paras))
    print("undeclared", sorted(used - declared))
    meta = zipfile.ZipFile(path).read("meta.xml").decode()
    start = meta.find("<meta:creation-date>") + 20
    print("creation-date", meta[start:meta.find("<", start)][10:11])


mode, path = sys.argv[1], sys.argv[2]
if mode == "xlsx":
    xlsx(path)
elif mode == "docx":
    docx(path)
else:
    odf(path, mode)
