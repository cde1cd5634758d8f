/*
 * Fits cell texts, dates and sheet names to the limits of spreadsheet programs. The free functions
 * work on their arguments alone; TSheetNames remembers the names it gave out, so one object has to
 * serve all sheets of a workbook.
 */
#include "export/core/QExport4SpreadsheetCells.h"

#include "platform/system/Format.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {

constexpr int kMaxSheetName = 31;

bool IsForbiddenInSheetName(Char C) {
  return C == u':' || C == u'\\' || C == u'/' || C == u'?' || C == u'*' || C == u'[' || C == u']';
}

}  // namespace

String CutSpreadsheetCellText(const String& Text) {
  return LeftUnits(Text, static_cast<int>(MaxSpreadsheetCellText));
}

String CellTextTooLargeMessage(Integer Row, Integer Col, std::size_t Length) {
  return Format(u"String too large! The text for row %d, column %d has %d characters; a cell holds at most %d. "
                u"Shorten the text or set AutoTruncateValue to cut it.",
                {Row, Col, static_cast<Integer>(Length), static_cast<Integer>(MaxSpreadsheetCellText)});
}

bool TryExcelDayNumber(TDateTime Value, double& Day) {
  // Written as a negation so that NaN is turned away too.
  if (!(Value > 1)) return false;
  // 28 February 1900 is 60 as a TDateTime and becomes 59; 1 March is 61 and stays 61, which leaves
  // 60 to the day that never was.
  Day = Value >= 61 ? Value : Value - 1;
  return true;
}

String OpenDocumentSheetName(const String& Name) {
  String name = Name.empty() ? String(u"Sheet") : Name;
  for (Char& c : name)
    if (IsForbiddenInSheetName(c)) c = u'_';
  // The name is never empty here, so front and back exist.
  if (name.front() == u'\'') name.front() = u'_';
  if (name.back() == u'\'') name.back() = u'_';
  return name;
}

String TSheetNames::Add(const String& Name) {
  String base = Name.empty() ? String(u"Sheet") : Name;
  for (Char& c : base)
    if (IsForbiddenInSheetName(c)) c = u'_';
  String name = LeftUnits(base, kMaxSheetName);
  for (Integer n = 2; Taken(name); ++n) {
    const String suffix = u" (" + IntToStr(n) + u")";
    // The base is cut, not the suffix: " (2)" takes 4 units and leaves 27, " (10)" leaves 26.
    // Starting from base each time keeps suffixes from piling up.
    name = LeftUnits(base, kMaxSheetName - static_cast<int>(suffix.size())) + suffix;
  }
  FNames.push_back(name);
  return name;
}

bool TSheetNames::Taken(const String& Name) const {
  for (const String& taken : FNames)
    if (AnsiCompareText(taken, Name) == 0) return true;
  return false;
}

}  // namespace QExport4
