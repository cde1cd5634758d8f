#pragma once
// One cell of a source's current row: its raw value and its display text. Field values are
// formatted by their field type, the texts of the other sources by the column's type; both with
// the column's format or the formats' entry for the type, while the formats' separators are the
// process-wide ones. A date-time outside the calendar (before 1 January 0001, after 31 December
// 9999, NaN) raises an Exception naming the record and the column.

#include "export/core/QExport4Columns.h"

namespace QExport4 {

void GetSourceCellValue(const TQExportSourceRefs& Source, Variant& Value, String& Text, Integer SkipRecCount,
                        Integer RecordCounter, Integer ColumnIndex, TQExportFormats& Formats,
                        const TQExportColumns& Columns);

}  // namespace QExport4
