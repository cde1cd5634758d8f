#pragma once
// How wide a column of numbers or dates must be so that no value of its type is ever cut.

#include "export/core/QExport4Columns.h"

namespace QExport4 {

bool IsNumberOrDateType(TQExportColType Type);

// The most characters a value of the column's type takes under the column's format (sign,
// separators, month and day names included); 0 for texts, booleans and unknown types.
Integer LongestTypeText(const TQExportColumn& Column);

}  // namespace QExport4
