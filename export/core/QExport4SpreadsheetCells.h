#pragma once
// What the spreadsheet writers (XLS, XLSX, ODS) share about cells and sheets as the spreadsheet
// programs read them: the longest text a cell holds, dates as Excel counts days, and sheet names
// those programs accept.

#include <cstddef>
#include <vector>

#include "platform/system/Types.h"

namespace QExport4 {

// The longest text a cell holds, in UTF-16 units.
constexpr std::size_t MaxSpreadsheetCellText = 32767;

// Text cut to MaxSpreadsheetCellText units between characters: a surrogate pair stays whole.
String CutSpreadsheetCellText(const String& Text);

// The error text for a cell text over the limit: it names the cell by its 1-based row and column
// and says what to do.
String CellTextTooLargeMessage(Integer Row, Integer Col, std::size_t Length);

// The day number Excel stores for Value. Excel counts a 29 February 1900 that never was, so days
// before 1 March 1900 (the whole of 28 February included) are one less than TDateTime counts
// them. False for values up to 31 December 1899 0:00, which a sheet cannot show as a date.
bool TryExcelDayNumber(TDateTime Value, double& Day);

// An OpenDocument sheet name: the name as typed, whatever its length, with each character
// LibreOffice refuses in one (: \ / ? * [ ] anywhere, an apostrophe first or last) as "_"; an
// empty name is "Sheet".
String OpenDocumentSheetName(const String& Name);

// Gives out the sheet names of one workbook.
class TSheetNames {
public:
  // Name with each of : \ / ? * [ ] as "_", at most 31 units (cut between characters), and
  // unlike every name given out before, whatever the case: " (2)", " (3)" ... is added when it
  // is not. An empty name is "Sheet".
  String Add(const String& Name);

private:
  bool Taken(const String& Name) const;
  std::vector<String> FNames;
};

}  // namespace QExport4
