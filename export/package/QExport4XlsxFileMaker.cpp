/*
 * Turns cells into the XML parts of a one-sheet workbook. FillCommonData writes the fixed parts
 * and numbers the styles, PrepareExport opens the two scratch parts, and AddCell then streams
 * cells left to right, row after row, before FinishExport assembles the sheet and the strings and
 * CompressFile zips the result. Cells refer to styles and texts by bare index, so the style
 * numbering has to come out the same each time BuildStyleList runs, and shared strings must stay
 * in the order they were added. FCell is the one buffer the cell methods share; the highest row
 * and column they record become the sheet's dimension.
 */
#include "export/package/QExport4XlsxFileMaker.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <string_view>

#include "export/core/QExport4Common.h"
#include "export/core/QExport4ExcelFormats.h"
#include "platform/system/FileUtils.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/NumberText.h"
#include "platform/system/Utf8Append.h"

namespace QExport4 {

using namespace std::string_view_literals;

namespace {

const char16_t kMain[] = u"http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char16_t kRelNs[] = u"http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char16_t kContentTypes[] = u"http://schemas.openxmlformats.org/package/2006/content-types";
// The content types list this path with a leading slash, while the workbook relationships spell it
// relative to xl/, so a change here has to be made there as well.
const char16_t kSheetPart[] = u"xl/worksheets/sheet1.xml";

String Str(Integer V) { return IntToStr(V); }

// These types go to the shared strings in AddCell, and without strips their columns get no style
// of their own. Booleans count as text; ectUnknown is stored as a base64 string.
bool IsTextType(TQExportColType T) { return T == ectString || T == ectBoolean || T == ectUnknown; }

// Dates are in neither this group nor the text group: their pictures reach ExcelNumberFormat with
// the separators untouched.
bool IsInvariantNumberType(TQExportColType T) {
  return T == ectInteger || T == ectBigint || T == ectFloat || T == ectCurrency || T == ectNumeric;
}

// Hands out the next id to every key not seen before.
class TIdMap {
public:
  explicit TIdMap(Integer First) : FNext(First) {}
  // With First 2, the keys a, b, a give 2, 3, 2. Ids therefore rise without gaps in order of first
  // appearance, which WriteStyles relies on.
  Integer Get(const String& Key) {
    auto [it, added] = FIds.try_emplace(Key, FNext);
    if (added) ++FNext;
    return it->second;
  }
  // When the ids below First belong to fixed entries counted from 0, this is also the total number
  // of entries, fixed ones included.
  Integer Next() const { return FNext; }

private:
  std::map<String, Integer> FIds;
  Integer FNext;
};

// Printable ASCII other than the markup characters: written as it is, without cleaning or escaping.
bool IsPlainXmlChar(Char C) { return C >= 0x20 && C < 0x7F && C != u'"' && C != u'&' && C != u'\'' && C != u'<' && C != u'>'; }

// Most cell texts are plain ASCII, which is copied byte for byte; any other text is cleaned and
// escaped in full.
void AppendEscapedUtf8(std::string& Out, const String& Text) {
  // Tabs and line breaks lie below 0x20 and so take the full path. An empty text passes the test
  // and adds nothing.
  if (std::all_of(Text.begin(), Text.end(), IsPlainXmlChar)) {
    for (Char c : Text) Out += static_cast<char>(c);
    return;
  }
  AppendUTF8(Out, EscapeOfficeXmlText(Text));
}

}  // namespace

// Base 26 without a zero digit, hence the decrement before each division. For 28: 27 % 26 = 1
// gives B and 27 / 26 leaves 1, then 0 gives A, so AB. Zero or less gives an empty text.
String ColumnLetters(Integer Index) {
  String s;
  while (Index > 0) {
    --Index;
    s.insert(s.begin(), static_cast<Char>(u'A' + Index % 26));
    Index /= 26;
  }
  return s;
}

// Columns and Options are kept as plain pointers and read again up to FinishExport, so they must
// outlive that call. Columns may be null, in which case no column styles are made; Options may
// not.
TXlsxFileMaker::TXlsxFileMaker(const String& ExportFile, TQExportColumns* Columns, TQExport4XlsxOptions* Options)
    : FPackage(ExportFile),
      FColumns(Columns),
      FOptions(Options) {}

TXlsxFileMaker::~TXlsxFileMaker() = default;

// The sheet name is read here, so SetSheetName has no effect on the workbook after this call. The
// style list is built here too, which gives the cells their style ids before the first row is
// written.
void TXlsxFileMaker::FillCommonData() {
  const String sheetName = EscapeOfficeXmlText(FSheetName);
  WritePackageRelationships(Parts(), u"xl/workbook.xml");
  WriteOfficePart(Parts(), u"docProps/app.xml", [&](TQXMLWriter& w) {
    BeginAppProperties(w);
    w.CreateFullNode(u"Application", u"Microsoft Excel");
    w.CreateFullNode(u"DocSecurity", u"0");
    w.CreateFullNode(u"ScaleCrop", u"false");
    w.BeginNode(u"HeadingPairs");
    w.BeginNode(u"vt:vector", {u"size", u"baseType"}, {u"2", u"variant"});
    w.BeginNode(u"vt:variant");
    w.CreateFullNode(u"vt:lpstr", u"Worksheets");
    w.EndNode(true);
    w.BeginNode(u"vt:variant");
    w.CreateFullNode(u"vt:i4", u"1");
    w.EndNode(true);
    w.EndNode(true);
    w.EndNode(true);
    w.BeginNode(u"TitlesOfParts");
    w.BeginNode(u"vt:vector", {u"size", u"baseType"}, {u"1", u"lpstr"});
    w.CreateFullNode(u"vt:lpstr", sheetName);
    w.EndNode(true);
    w.EndNode(true);
    w.CreateFullNode(u"Company", u"");
    w.CreateFullNode(u"LinksUpToDate", u"false");
    w.CreateFullNode(u"SharedDoc", u"false");
    w.CreateFullNode(u"HyperlinksChanged", u"false");
    w.CreateFullNode(u"AppVersion", u"12.0000");
    w.EndNode(true);
  });
  WriteOfficePart(Parts(), u"docProps/core.xml", [](TQXMLWriter& w) {
    BeginCoreProperties(w);
    w.CreateFullNode(u"dc:creator", u"User");
    w.CreateFullNode(u"cp:lastModifiedBy", u"User");
    // Author and times are constants, not taken from the running export.
    w.CreateFullNode(u"dcterms:created", {u"xsi:type"}, {u"dcterms:W3CDTF"}, u"2006-10-02T04:59:59Z");
    w.CreateFullNode(u"dcterms:modified", {u"xsi:type"}, {u"dcterms:W3CDTF"}, u"2006-10-02T05:00:35Z");
    w.EndNode(true);
  });
  WriteOfficePart(Parts(), u"xl/_rels/workbook.xml.rels", [](TQXMLWriter& w) {
    BeginRelationships(w);
    OfficeRelationship(w, u"rId3", u"styles", u"styles.xml");
    // The sheet element in workbook.xml finds its part through this id, so the two must agree.
    OfficeRelationship(w, u"rId1", u"worksheet", u"worksheets/sheet1.xml");
    OfficeRelationship(w, u"rId4", u"sharedStrings", u"sharedStrings.xml");
    w.EndNode(true);
  });
  BuildStyleList();
  WriteOfficePart(Parts(), u"xl/workbook.xml", [&](TQXMLWriter& w) {
    w.BeginNode(u"workbook", {u"xmlns", u"xmlns:r"}, {kMain, kRelNs});
    OfficeElement(w, u"fileVersion", {u"lastEdited", u"lowestEdited", u"rupBuild"}, {u"4", u"4", u"4017"});
    OfficeElement(w, u"workbookPr", {u"defaultThemeVersion"}, {u"123820"});
    w.BeginNode(u"bookViews");
    OfficeElement(w, u"workbookView", {u"xWindow", u"yWindow", u"windowWidth", u"windowHeight"},
            {u"120", u"105", u"14175", u"7365"});
    w.EndNode(true);
    w.BeginNode(u"sheets");
    OfficeElement(w, u"sheet", {u"name", u"sheetId", u"r:id"}, {sheetName, u"1", u"rId1"});
    w.EndNode(true);
    OfficeElement(w, u"calcPr", {u"calcId"}, {u"122211"});
    w.EndNode(true);
  });
  WriteOfficePart(Parts(), u"[Content_Types].xml", [](TQXMLWriter& w) {
    const String app = u"application/vnd.openxmlformats-officedocument.";
    w.BeginNode(u"Types", {u"xmlns"}, {kContentTypes});
    OfficeElement(w, u"Override", {u"PartName", u"ContentType"}, {u"/xl/styles.xml", app + u"spreadsheetml.styles+xml"});
    OfficeElement(w, u"Default", {u"Extension", u"ContentType"},
            {u"rels", u"application/vnd.openxmlformats-package.relationships+xml"});
    OfficeElement(w, u"Default", {u"Extension", u"ContentType"}, {u"xml", u"application/xml"});
    OfficeElement(w, u"Override", {u"PartName", u"ContentType"},
            {u"/xl/workbook.xml", app + u"spreadsheetml.sheet.main+xml"});
    OfficeElement(w, u"Override", {u"PartName", u"ContentType"}, {u"/docProps/app.xml", app + u"extended-properties+xml"});
    OfficeElement(w, u"Override", {u"PartName", u"ContentType"},
            {String(u"/") + kSheetPart, app + u"spreadsheetml.worksheet+xml"});
    OfficeElement(w, u"Override", {u"PartName", u"ContentType"},
            {u"/xl/sharedStrings.xml", app + u"spreadsheetml.sharedStrings+xml"});
    OfficeElement(w, u"Override", {u"PartName", u"ContentType"},
            {u"/docProps/core.xml", u"application/vnd.openxmlformats-package.core-properties+xml"});
    w.EndNode(true);
  });
}

// Must run before the first cell, because FinishCell and AddSharedString write straight into these
// parts. FinishExport removes both, so they need no entry in the content types.
void TXlsxFileMaker::PrepareExport() {
  FSheetBody = std::make_unique<TPartFile>(Parts(), u"xl/worksheets/sheet1.tmp");
  FSharedStrings = std::make_unique<TPartFile>(Parts(), u"xl/sharedStrings.tmp");
}

// Each piece goes straight into the cell's buffer: the sheet is written a cell at a time, and
// the temporaries of joined texts cost more than the XML itself.
void TXlsxFileMaker::AddCell(Integer Col, Integer Row, Integer CellStyle, TQExportColType CellType,
                             const String& Value, Integer ColCount) {
  // A styled integer 12 at Col 1, Row 3 with style 4 becomes <c r="B3" s="4"><v>12</v></c>. Col is
  // 0-based and Row 1-based; a negative CellStyle leaves out the s attribute. An empty value
  // without a style writes no cell, but the row is still opened and closed around it.
  std::string& c = FCell;
  c.clear();
  OpenRow(Col, Row, ColCount);
  // A blank keeps its cell (and its style) so that borders and fills run through the row.
  if (!Value.empty() || CellStyle >= 0) {
    OpenCell(Col, Row, CellStyle);
    if (Value.empty()) {
      c += "/>"sv;
    } else if (IsTextType(CellType)) {
      c += " t=\"s\"><v>"sv;
      // AddSharedString borrows the end of this same buffer and restores its length before
      // returning, so the index lands right after the opening tag.
      AppendNumber(c, AddSharedString(Value, CellType));
      c += "</v></c>"sv;
    } else {
      c += "><v>"sv;
      // The value goes in unescaped, so it has to be a number already. Integers are written as
      // they come; other types, dates among them, go through LastDecimalSeparatorToDot first,
      // since the file format wants a dot whatever the locale.
      AppendUTF8(c, CellType == ectInteger || CellType == ectBigint ? Value : LastDecimalSeparatorToDot(Value));
      c += "</v></c>"sv;
    }
  }
  FinishCell(Col, ColCount);
}

// Unlike AddCell, this writes a cell even when there is no style, as the error itself is the
// content.
void TXlsxFileMaker::AddNumErrorCell(Integer Col, Integer Row, Integer CellStyle, Integer ColCount) {
  FCell.clear();
  OpenRow(Col, Row, ColCount);
  OpenCell(Col, Row, CellStyle);
  FCell += " t=\"e\"><v>#NUM!</v></c>"sv;
  FinishCell(Col, ColCount);
}

void TXlsxFileMaker::AppendNumber(std::string& Out, Integer N) {
  char digits[16];
  // to_chars adds no terminating zero; the pointer it returns marks the end of the digits.
  Out.append(digits, std::to_chars(digits, digits + sizeof digits, N).ptr);
}

void TXlsxFileMaker::OpenRow(Integer Col, Integer Row, Integer ColCount) {
  // Only column 0 starts a row, so a row has to begin there even if its first cell is blank, and
  // every cell of the row must pass the same ColCount.
  if (Col != 0) return;
  FCell += "<row r=\""sv;
  AppendNumber(FCell, Row);
  FCell += "\" spans=\"1:"sv;
  AppendNumber(FCell, ColCount);
  FCell += "\">"sv;
  FRowOpen = true;
}

void TXlsxFileMaker::OpenCell(Integer Col, Integer Row, Integer CellStyle) {
  // Only cells that are really written count towards the dimension; blanks without a style do not
  // widen it. FMaxCol is a 1-based column number, as ColumnLetters expects.
  FMaxRow = std::max(FMaxRow, Row);
  FMaxCol = std::max(FMaxCol, Col + 1);
  FCell += "<c r=\""sv;
  FCell += ColumnRef(Col);
  AppendNumber(FCell, Row);
  FCell += '"';
  if (CellStyle < 0) return;
  FCell += " s=\""sv;
  AppendNumber(FCell, CellStyle);
  FCell += '"';
}

void TXlsxFileMaker::FinishCell(Integer Col, Integer ColCount) {
  // The last column ends the row whether or not it wrote a cell. Skipping that call would leave
  // the row open and nest the next one inside it.
  if (Col + 1 == ColCount) {
    FCell += "</row>"sv;
    FRowOpen = false;
  }
  FSheetBody->Write(FCell.data(), static_cast<Integer>(FCell.size()));
}

// Each call adds a new entry, even for a text seen before, so no table of texts is held in memory.
// The result is the 0-based index: the counter starts at -1, so the first text gets 0.
Integer TXlsxFileMaker::AddSharedString(const String& Text, TQExportColType CellType) {
  std::string& s = FCell;
  // The entry is built behind the half-finished cell in FCell, written from this offset on, and
  // then cut off again.
  const std::size_t start = s.size();
  s += CellType == ectUnknown ? "<si><t dt:dt=\"bin.base64\" xml:space=\"preserve\">"sv : "<si><t xml:space=\"preserve\">"sv;
  // Blobs arrive as base64, which has no markup characters, so the escaping is skipped.
  if (CellType == ectUnknown)
    s += UTF8Encode(Text);
  else
    AppendEscapedUtf8(s, Text);
  s += "</t></si>"sv;
  FSharedStrings->Write(s.data() + start, static_cast<Integer>(s.size() - start));
  s.resize(start);
  return ++FLastSharedString;
}

// Asking for column 2 first makes A, B and C and returns C. A later call for a higher column may
// move the vector, so the reference should be used at once.
const std::string& TXlsxFileMaker::ColumnRef(Integer Col) {
  while (static_cast<Integer>(FColumnRefs.size()) <= Col)
    FColumnRefs.push_back(UTF8Encode(ColumnLetters(static_cast<Integer>(FColumnRefs.size()) + 1)));
  return FColumnRefs[static_cast<std::size_t>(Col)];
}

// Replaces widths from an earlier call. It has to run before FinishExport, which writes them into
// the head.
void TXlsxFileMaker::WriteColsWidth(TQExportColumns* Columns) {
  FColWidths.clear();
  for (Integer i = 0; i < Columns->Count(); ++i) FColWidths.push_back(Columns->GetColumn(i)->Width());
}

void TXlsxFileMaker::WriteSheetHead(TPartFile& Sheet) {
  TQXMLWriter& w = Sheet.Writer();
  Sheet.WriteOfficeProlog();
  w.BeginNode(u"worksheet", {u"xmlns", u"xmlns:r"}, {kMain, kRelNs});
  // Ten rows of five columns give A1:E10; a sheet without cells gives A1.
  const String range = FMaxRow > 0 ? u"A1:" + ColumnLetters(FMaxCol) + Str(FMaxRow) : String(u"A1");
  OfficeElement(w, u"dimension", {u"ref"}, {range});
  w.BeginNode(u"sheetViews");
  w.BeginNode(u"sheetView", {u"rightToLeft", u"tabSelected", u"workbookViewId"},
              {RightToLeftExcelMode ? u"1" : u"0", u"1", u"0"});
  w.CreateFullNode(u"selection", {}, {});
  w.EndNode(true);
  w.EndNode(true);
  OfficeElement(w, u"sheetFormatPr", {u"defaultRowHeight"}, {u"15"});
  if (!FColWidths.empty()) {
    w.BeginNode(u"cols");
    for (std::size_t i = 0; i < FColWidths.size(); ++i)
      OfficeElement(w, u"col", {u"min", u"max", u"width", u"customWidth"},
              {Str(static_cast<Integer>(i + 1)), Str(static_cast<Integer>(i + 1)), Str(FColWidths[i]), u"1"});
    w.EndNode(true);
  }
  // Written as raw text rather than as a node, since the body is copied in from the scratch part.
  // FinishExport writes the matching end tag, and the worksheet node stays open until then.
  w.Write("<sheetData>");
}

void TXlsxFileMaker::FinishExport() {
  // A row a failure cut short still ends, so that the sheet stays well-formed.
  if (FRowOpen) {
    FSheetBody->Write("</row>", 6);
    FRowOpen = false;
  }
  // The steps depend on their order: the scratch parts are closed before they are copied, the
  // string count and the dimension are final only now, and the scratch parts are removed before
  // CompressFile zips what is left.
  WriteStyles();
  FSharedStrings->Close();
  FSheetBody->Close();
  FSharedStrings.reset();
  FSheetBody.reset();
  {
    TPartFile strings(Parts(), u"xl/sharedStrings.xml");
    strings.WriteOfficeProlog();
    // The last index plus one. Since repeated texts are stored again, the total and the unique
    // count are the same number.
    const String count = Str(FLastSharedString + 1);
    strings.Writer().BeginNode(u"sst", {u"xmlns", u"xmlns:dt", u"count", u"uniqueCount"},
                               {kMain, u"uuid:C2F41010-65B3-11d1-A29F-00AA00C14882", count, count});
    // The entries are copied in raw, without the writer seeing a child node, so the start tag is
    // finished by hand and the element marked as not empty for EndNode.
    strings.Writer().Write(">");
    strings.Writer().NodeStack().SetEmptyElementTag(false);
    strings.AppendPart(u"xl/sharedStrings.tmp");
    strings.Writer().EndNode(true);
    strings.Close();
  }
  {
    TPartFile sheet(Parts(), kSheetPart);
    WriteSheetHead(sheet);
    sheet.AppendPart(u"xl/worksheets/sheet1.tmp");
    TQXMLWriter& w = sheet.Writer();
    w.Write("</sheetData>");
    w.CreateFullNode(u"printOptions", {}, {});
    OfficeElement(w, u"pageMargins", {u"left", u"right", u"top", u"bottom", u"header", u"footer"},
            {u"0.7", u"0.7", u"0.75", u"0.75", u"0.3", u"0.3"});
    w.CreateFullNode(u"headerFooter", {}, {});
    w.EndNode(true);
    sheet.Close();
  }
  Parts().Remove(u"xl/worksheets/sheet1.tmp");
  Parts().Remove(u"xl/sharedStrings.tmp");
}

// ---- Styles ----------------------------------------------------------------------------------------

void TXlsxFileMaker::BuildStyleList() {
  // Items 0 to 4 are fixed: default, header, footer, caption, data. Column styles follow and
  // custom styles come last, so a new custom style leaves all earlier ids as they were. Cells
  // already written depend on that, and also on options and columns not changing during the
  // export.
  StyleList.Clear();
  StyleList.Add();
  for (const TXlsxCellStyle* s : {&FOptions->HeaderStyle, &FOptions->FooterStyle, &FOptions->CaptionRowStyle,
                                  &FOptions->DataStyle})
    StyleList.Add()->Assign(*s);
  const TXlsxStyleList& strips = FOptions->StripStylesList;
  // The column's own picture replaces the base style's number format, even when the picture is
  // empty.
  auto addColumnStyle = [&](const TXlsxCellStyle& Base, const TQExportColumn* Column) {
    TXlsxCellStyle* item = StyleList.Add();
    item->Assign(Base);
    String picture = Column->Format();
    if (IsInvariantNumberType(Column->ColType()))
      picture = ConvertToInvariantSeparators(picture, FormatSettings.DecimalSeparator, FormatSettings.ThousandSeparator);
    // The user's picture in the codes the spreadsheet reads.
    item->NumericFormat = ExcelNumberFormat(picture, DateSettings);
    item->ColName = Column->Name();
  };
  const Integer columns = FColumns ? FColumns->Count() : 0;
  // Without strips, text columns share the data style, as they need no number format.
  if (!FOptions->UsesStrips()) {
    for (Integer i = 0; i < columns; ++i)
      if (!IsTextType(FColumns->GetColumn(i)->ColType())) addColumnStyle(FOptions->DataStyle, FColumns->GetColumn(i));
  } else if (FOptions->StripStyleType == ssColumn) {
    // Strips repeat across the columns: with 3 strips, column 4 takes strip 1.
    for (Integer i = 0; i < columns; ++i) addColumnStyle(*strips.Items(i % strips.Count()), FColumns->GetColumn(i));
  } else {
    // One item per strip and column, strip by strip: with 2 strips and 3 columns, strip 1, column
    // 2 is item 5 + 3 + 2 = 10.
    for (Integer k = 0; k < strips.Count(); ++k)
      for (Integer i = 0; i < columns; ++i) addColumnStyle(*strips.Items(k), FColumns->GetColumn(i));
  }
  StyleList.AddList(CustomStyleList);

  // Start values leave room for the entries WriteStyles writes itself: two fills and one empty
  // border. Custom number formats start at 164 because lower ids are reserved for built-in ones.
  // Font 0 goes to the default item.
  TIdMap fonts(0), fills(2), borders(1), numFmts(164);
  std::map<String, Integer> cellXfs;
  const Integer n = StyleList.Count();
  for (Integer i = 0; i < n; ++i) {
    TXlsxCellStyle* s = StyleList.Items(i);
    s->FontId = fonts.Get(XlsxFontKey(*s));
    const String fill = XlsxFillKey(*s), border = XlsxBorderKey(*s);
    // An empty key means no fill, which is the fixed entry 0; borders and number formats work
    // alike.
    s->FillId = fill.empty() ? 0 : fills.Get(fill);
    s->BorderId = border.empty() ? 0 : borders.Get(border);
    s->NumFmtId = s->NumericFormat.empty() ? 0 : numFmts.Get(s->NumericFormat);
  }
  // The fixed formats keep their ids; a later style that formats like one of them shares it, the
  // data style first, as it is the one columns are made from.
  for (Integer i = 4; i >= 0; --i) {
    StyleList.Items(i)->StyleID = i;
    cellXfs.try_emplace(XlsxStyleKey(*StyleList.Items(i)), i);
  }
  Integer next = 5;
  for (Integer i = 5; i < n; ++i) {
    // If item 5 has the key of the data style it gets id 4 and next stays 5; a new key in item 6
    // then gets 5.
    auto [it, added] = cellXfs.try_emplace(XlsxStyleKey(*StyleList.Items(i)), next);
    if (added) ++next;
    StyleList.Items(i)->StyleID = it->second;
  }
  StyleList.FontsCount = fonts.Next();
  StyleList.FillsCount = fills.Next();
  StyleList.BordersCount = borders.Next();
  // Only custom formats are listed in the styles part, so the start value is taken off; the other
  // counts include their fixed entries.
  StyleList.NumFmtsCount = numFmts.Next() - 164;
  StyleList.CellXfsCount = next;
}

// The style is looked up first, so repeated use of one style adds a single custom item. A miss
// rebuilds the whole list, replacing its items, so pointers to them should not be kept across this
// call.
Integer TXlsxFileMaker::CustomStyleID(const TXlsxCellStyle& Style) {
  const Integer known = StyleList.GetStyleIDByStyle(Style);
  if (known >= 0) return known;
  CustomStyleList.Add()->Assign(Style);
  BuildStyleList();
  return StyleList.GetStyleIDByStyle(Style);
}

void TXlsxFileMaker::WriteStyles() {
  // Picks up the custom styles and must arrive at the ids the cells already carry.
  BuildStyleList();
  TPartFile part(Parts(), u"xl/styles.xml");
  part.WriteOfficeProlog();
  TQXMLWriter& w = part.Writer();
  const Integer n = StyleList.Count();
  // Each id once, in id order: the first item that got it describes it.
  auto forEachNewId = [&](Integer First, auto IdOf, auto Write) {
    // First is the last id already covered by fixed entries. Ids appear in rising order along the
    // list, so a larger one is always the next: ids 2, 2, 3 after First 1 write entries 2 and 3.
    Integer written = First;
    for (Integer i = 1; i < n; ++i) {
      const TXlsxCellStyle& s = *StyleList.Items(i);
      if (IdOf(s) > written) {
        written = IdOf(s);
        Write(s);
      }
    }
  };
  w.BeginNode(u"styleSheet", {u"xmlns"}, {kMain});
  if (StyleList.NumFmtsCount > 0) {
    w.BeginNode(u"numFmts", {u"count"}, {Str(StyleList.NumFmtsCount)});
    forEachNewId(163, [](const TXlsxCellStyle& s) { return s.NumFmtId; }, [&](const TXlsxCellStyle& s) {
      OfficeElement(w, u"numFmt", {u"numFmtId", u"formatCode"}, {Str(s.NumFmtId), EscapeOfficeXmlText(s.NumericFormat)});
    });
    w.EndNode(true);
  }
  w.BeginNode(u"fonts", {u"count"}, {Str(StyleList.FontsCount)});
  // Font 0 is written as fixed text; the loop below continues with id 1.
  w.BeginNode(u"font");
  OfficeElement(w, u"sz", {u"val"}, {u"11"});
  OfficeElement(w, u"color", {u"theme"}, {u"1"});
  OfficeElement(w, u"name", {u"val"}, {u"Calibri"});
  OfficeElement(w, u"family", {u"val"}, {u"2"});
  OfficeElement(w, u"charset", {u"val"}, {u"1"});
  OfficeElement(w, u"scheme", {u"val"}, {u"minor"});
  w.EndNode(true);
  forEachNewId(0, [](const TXlsxCellStyle& s) { return s.FontId; }, [&](const TXlsxCellStyle& s) {
    const TFont& f = *s.Font();
    w.BeginNode(u"font");
    if (f.Style().Contains(fsBold)) w.CreateFullNode(u"b", {}, {});
    if (f.Style().Contains(fsItalic)) w.CreateFullNode(u"i", {}, {});
    if (f.Style().Contains(fsUnderline)) w.CreateFullNode(u"u", {}, {});
    OfficeElement(w, u"sz", {u"val"}, {Str(f.Size())});
    // The color is stored as ARGB, and the leading FF makes it opaque.
    OfficeElement(w, u"color", {u"rgb"}, {u"FF" + ColorToHexRGB(f.Color())});
    OfficeElement(w, u"name", {u"val"}, {EscapeOfficeXmlText(f.Name())});
    OfficeElement(w, u"charset", {u"val"}, {Str(f.Charset())});
    OfficeElement(w, u"family", {u"val"}, {u"2"});
    w.EndNode(true);
  });
  w.EndNode(true);
  w.BeginNode(u"fills", {u"count"}, {Str(StyleList.FillsCount)});
  // Spreadsheets reserve the first two fills for these patterns, so a solid fill placed there
  // would not show as such.
  for (const char16_t* pattern : {u"none", u"gray125"}) {
    w.BeginNode(u"fill");
    OfficeElement(w, u"patternFill", {u"patternType"}, {pattern});
    w.EndNode(true);
  }
  forEachNewId(1, [](const TXlsxCellStyle& s) { return s.FillId; }, [&](const TXlsxCellStyle& s) {
    w.BeginNode(u"fill");
    w.BeginNode(u"patternFill", {u"patternType"}, {u"solid"});
    OfficeElement(w, u"fgColor", {u"rgb"}, {u"FF" + ColorToHexRGB(s.BackgroundColor)});
    w.EndNode(true);
    w.EndNode(true);
  });
  w.EndNode(true);
  w.BeginNode(u"borders", {u"count"}, {Str(StyleList.BordersCount)});
  w.BeginNode(u"border");
  for (const char16_t* side : {u"left", u"right", u"top", u"bottom", u"diagonal"}) w.CreateFullNode(side, {}, {});
  w.EndNode(true);
  forEachNewId(0, [](const TXlsxCellStyle& s) { return s.BorderId; }, [&](const TXlsxCellStyle& s) {
    w.BeginNode(u"border");
    for (const char16_t* side : {u"left", u"right", u"top", u"bottom"}) {
      w.BeginNode(side, {u"style"}, {XlsxBorderStyleName(s.Border().Style)});
      if (s.Border().Color == 0)
        OfficeElement(w, u"color", {u"indexed"}, {u"64"});
      else
        OfficeElement(w, u"color", {u"rgb"}, {u"FF" + ColorToHexRGB(s.Border().Color)});
      w.EndNode(true);
    }
    w.CreateFullNode(u"diagonal", {}, {});
    w.EndNode(true);
  });
  w.EndNode(true);
  w.BeginNode(u"cellStyleXfs", {u"count"}, {u"1"});
  OfficeElement(w, u"xf", {u"numFmtId", u"fontId", u"fillId", u"borderId"}, {u"0", u"0", u"0", u"0"});
  w.EndNode(true);
  // The count covers the plain format 0 below, the four fixed ones and each further id.
  w.BeginNode(u"cellXfs", {u"count"}, {Str(StyleList.CellXfsCount)});
  OfficeElement(w, u"xf", {u"numFmtId", u"fontId", u"fillId", u"borderId", u"xfId"}, {u"0", u"0", u"0", u"0", u"0"});
  auto writeXf = [&](const TXlsxCellStyle& s) {
    TXMLNames names{u"numFmtId", u"fontId", u"fillId", u"borderId", u"xfId"};
    TXMLNames values{Str(s.NumFmtId), Str(s.FontId), Str(s.FillId), Str(s.BorderId), u"0"};
    if (s.NumFmtId > 0) names.push_back(u"applyNumberFormat"), values.push_back(u"1");
    for (const char16_t* apply : {u"applyFont", u"applyFill", u"applyBorder"})
      names.push_back(apply), values.push_back(u"1");
    // Left and bottom count as the defaults and write nothing. A cell without a horizontal
    // attribute gets general alignment, which puts texts left but numbers right.
    const bool aligned = s.Alignment != caLeft || s.VerticalAligment != cvaBottom || s.WrapText;
    if (aligned) names.push_back(u"applyAlignment"), values.push_back(u"1");
    w.BeginNode(u"xf", names, values);
    if (aligned) {
      TXMLNames an, av;
      if (s.Alignment != caLeft)
        an.push_back(u"horizontal"),
            av.push_back(s.Alignment == caJustify ? String(u"justify") : HorizontalAlignmentName(s.Alignment));
      if (s.VerticalAligment != cvaBottom)
        an.push_back(u"vertical"), av.push_back(VerticalAlignmentName(s.VerticalAligment));
      if (s.WrapText) an.push_back(u"wrapText"), av.push_back(u"1");
      OfficeElement(w, u"alignment", an, av);
    }
    w.EndNode(true);
  };
  // Written even when two of them are identical, because ids 1 to 4 are positions in this list and
  // leaving one out would shift all later formats.
  for (Integer i = 1; i <= 4; ++i) writeXf(*StyleList.Items(i));
  Integer written = 4;
  // Items sharing an earlier format are passed over: ids 4, 5, 5, 6 write only 5 and 6.
  for (Integer i = 5; i < n; ++i)
    if (StyleList.Items(i)->StyleID > written) written = StyleList.Items(i)->StyleID, writeXf(*StyleList.Items(i));
  w.EndNode(true);
  w.BeginNode(u"cellStyles", {u"count"}, {u"1"});
  OfficeElement(w, u"cellStyle", {u"name", u"xfId", u"builtinId"}, {u"Normal", u"0", u"0"});
  w.EndNode(true);
  OfficeElement(w, u"dxfs", {u"count"}, {u"0"});
  OfficeElement(w, u"tableStyles", {u"count", u"defaultTableStyle", u"defaultPivotStyle"},
          {u"0", u"TableStyleMedium9", u"PivotStyleLight16"});
  w.CreateFullNode(u"colors", {}, {});
  w.EndNode(true);
  part.Close();
}

}  // namespace QExport4
