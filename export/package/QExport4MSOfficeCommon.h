#pragma once
// What the XLSX and DOCX writers share: the enumerations of their style options (their ordinals
// are what option files store), the escaping of text for Office Open XML parts, and the attribute
// values of SpreadsheetML and WordprocessingML for those enumerations.

#include "export/core/QExport4Types.h"
#include "platform/system/Types.h"

namespace QExport4 {

enum TMSCellAlignment { caLeft, caRight, caCenter, caJustify };
enum TMSCellVerticalAligment { cvaTop, cvaMiddle, cvaBottom };
enum TMSHighlightColor {
  hcNone, hcYellow, hcGreen, hcCyan, hcMagenta, hcBlue, hcRed, hcDarkBlue, hcDarkCyan, hcDarkGreen, hcDarkMagenta,
  hcDarkRed, hcDarkYellow, hcDarkGray, hcLightGray, hcBlack
};
enum TXlsxBorderStyle {
  xbsThin, xbsDashed, xbsDashDot, xbsDashDotDot, xbsDotted, xbsHair, xbsDouble, xbsThick, xbsMedium,
  xbsMediumDashed, xbsMediumDashDot, xbsSlantDashDot, xbsMediumDashDotDot
};
enum TDocxBorderStyle {
  dbsSingle, dbsThick, dbsDouble, dbsHairline, dbsDot, dbsDashLargeGap, dbsDotDash, dbsDotDotDash, dbsTriple,
  dbsThinThickSmallGap, dbsThickThinSmallGap, dbsThinThickThinSmallGap, dbsThinThickMediumGap,
  dbsThickThinMediumGap, dbsThinThickThinMediumGap, dbsThinThickLargeGap, dbsThickThinLargeGap,
  dbsThinThickThinLargeGap, dbsWave, dbsDoubleWave, dbsDashSmallGap, dbsDashDotStroker, dbsEmboss3D, dbsEngrave3D
};

// Keeps only what XML allows in element content: U+FFFE, U+FFFF and lone surrogates go, and the
// control characters other than TAB, LF and CR when DropControlChars.
String StripNonXmlChars(const String& Text, bool DropControlChars);
// The text safe for element content and attribute values: the above, then " & ' < > as entities.
String EscapeOfficeXmlText(const String& Text, bool DropControlChars = true);

String HighlightColorName(TMSHighlightColor Value);
// caJustify has no name here: the writers spell it themselves.
String HorizontalAlignmentName(TMSCellAlignment Value);
String VerticalAlignmentName(TMSCellVerticalAligment Value);
String XlsxBorderStyleName(TXlsxBorderStyle Value);
String DocxBorderStyleName(TDocxBorderStyle Value);

}  // namespace QExport4

#include "platform/graphics/Colors.h"

namespace QExport4 {
// RRGGBB in upper case; system colours are resolved to the colour they stand for first.
String ColorToHexRGB(TColor Color);
}  // namespace QExport4
