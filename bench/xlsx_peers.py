"""The XLSX benchmark's Python peers: writes ROWS rows of the benchmark's three columns (an integer,
a reading, a text) with XlsxWriter or openpyxl, each in its streaming mode, and prints the
seconds the writing took (the interpreter's start and the imports excluded) and the peak memory
in kilobytes."""
import resource, sys, time

writer, rows, path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
if writer == "xlsxwriter":
    import xlsxwriter
    start = time.perf_counter()
    wb = xlsxwriter.Workbook(path, {"constant_memory": True})
    ws = wb.add_worksheet()
    ws.write_row(0, 0, ["ID", "Force", "Note"])
    for i in range(1, rows + 1):
        ws.write_number(i, 0, i)
        ws.write_number(i, 1, i * 0.25)
        ws.write_string(i, 2, "reading %d" % (i % 1000))
    wb.close()
else:
    import openpyxl
    start = time.perf_counter()
    wb = openpyxl.Workbook(write_only=True)
    ws = wb.create_sheet()
    ws.append(["ID", "Force", "Note"])
    for i in range(1, rows + 1):
        ws.append([i, i * 0.25, "reading %d" % (i % 1000)])
    wb.save(path)
print(time.perf_counter() - start, resource.getrusage(resource.RUSAGE_SELF).ru_maxrss)
