/*
 * Answers what an export type is called, which file filter it offers and which extension it takes,
 * all from one table indexed by the type's value. Names and filters are held as locale string ids
 * and loaded at each call. The enum names are registered during static initialisation.
 */
#include "export/dialog/QExport4DialogTypes.h"

#include "export/core/QExport4Locale.h"
#include "platform/classes/Properties.h"

namespace QExport4 {

namespace {

struct TExportTypeEntry {
  Integer NameId;
  Integer FilterId;  // 0: none
  const char16_t* Extension;
};

// Rows must stand in the enum's order, as nothing checks the index: aeXLS takes row 0, aeClipboard
// row 13. A row left out would still compile, shifting later types and leaving a null Extension at
// the end.
constexpr TExportTypeEntry kExportTypes[kAllowedExportCount] = {
    {34052, 34000, u"xls"}, {34054, 34002, u"doc"},  {34055, 34003, u"rtf"},  {34056, 34004, u"html"},
    {34059, 34007, u"xml"}, {34060, 34013, u"dbf"},  {34057, 34005, u"pdf"},  {34058, 34006, u"txt"},
    {34061, 34008, u"csv"}, {34062, 34009, u"dif"},  {34063, 34010, u"slk"},  {34064, 34011, u"tex"},
    {34065, 34012, u"sql"}, {34066, 0, u""},         {34602, 34600, u"ods"},  {34603, 34601, u"odt"},
    {34725, 34727, u"xlsx"}, {34726, 34728, u"docx"}, {34053, 34001, u"mdb"}, {34900, 34902, u"accdb"},
};

// The value is only a means to run the registrations once.
const bool kRegistered = [] {
  RegisterEnum<TAllowedExport>({u"aeXLS", u"aeWord", u"aeRTF", u"aeHTML", u"aeXML", u"aeDBF", u"aePDF", u"aeTXT",
                                u"aeCSV", u"aeDIFF", u"aeSylk", u"aeLaTeX", u"aeSQL", u"aeClipboard", u"aeODS",
                                u"aeODT", u"aeXlsx", u"aeDocx", u"aeAccess", u"aeAccess2007"});
  RegisterEnum<TCommonOption>({u"coFields", u"coFormats", u"coColons", u"coCaptions", u"coOptions"});
  return true;
}();

}  // namespace

String ExportTypeName(TAllowedExport Type) { return LoadLocaleString(kExportTypes[Type].NameId); }

// A type with filter id 0, such as aeClipboard, gives an empty string without a locale lookup.
String ExportTypeFilter(TAllowedExport Type) {
  const Integer id = kExportTypes[Type].FilterId;
  return id ? LoadLocaleString(id) : String();
}

String ExportTypeExtension(TAllowedExport Type) { return kExportTypes[Type].Extension; }

TAllowedExports AllExportTypes() {
  TAllowedExports all;
  for (Integer i = 0; i < kAllowedExportCount; ++i) all.Include(static_cast<TAllowedExport>(i));
  return all;
}

}  // namespace QExport4
