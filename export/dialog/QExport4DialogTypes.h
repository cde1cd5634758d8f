#pragma once
// The export dialog's twenty export types and the table the dialog indexes by them: the name the
// type list shows, the save dialog's filter (both message ids) and the file extension. The
// ordinals are what options files store.

#include "platform/system/Set.h"
#include "platform/system/Types.h"

namespace QExport4 {

enum TAllowedExport {
  aeXLS, aeWord, aeRTF, aeHTML, aeXML, aeDBF, aePDF, aeTXT, aeCSV, aeDIFF, aeSylk, aeLaTeX, aeSQL, aeClipboard,
  aeODS, aeODT, aeXlsx, aeDocx, aeAccess, aeAccess2007
};
using TAllowedExports = Set<TAllowedExport>;
constexpr Integer kAllowedExportCount = aeAccess2007 + 1;

// The common pages: Fields, Formats, Header & Footer, Captions, and the record-range tab.
enum TCommonOption { coFields, coFormats, coColons, coCaptions, coOptions };
using TCommonOptions = Set<TCommonOption>;

// The type's name as the type list shows it.
String ExportTypeName(TAllowedExport Type);
// The save dialog's filter; empty for the clipboard.
String ExportTypeFilter(TAllowedExport Type);
// Without the dot; empty for the clipboard.
String ExportTypeExtension(TAllowedExport Type);

// Every type, in enumeration order.
TAllowedExports AllExportTypes();

}  // namespace QExport4
