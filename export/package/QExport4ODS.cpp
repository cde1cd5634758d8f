/*
 * Writes an export run as one OpenDocument sheet, and holds the style helpers that the
 * text-document exporter also calls. BeginExport sorts the user formats into styles, opens the
 * table.xml fragment and leaves its table open; the caption and data rows are added to it, and
 * EndExport closes it, writes the style fragments and finishes the package. Rows refer to styles
 * only by name, so the names built while writing cells must equal those declared at the end. The
 * row counter and the per-column format plan are reset for each run, and a failure drops the whole
 * package through Renew.
 */
#include "export/package/QExport4ODS.h"

#include <algorithm>

#include "export/core/QExport4Locale.h"
#include "export/core/QExport4RawValues.h"
#include "export/core/QExport4SpreadsheetCells.h"
#include "export/core/QExport4TextLines.h"
#include "export/package/QExport4MSOfficeCommon.h"
#include "export/package/QExport4PackageValues.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FloatText.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/NumberText.h"

namespace QExport4 {

// ---- Shared by the spreadsheet and the text exporter -----------------------------------------------------

String ColorToODFColor(TColor Color) { return u"#" + ColorToHexRGB(Color); }

// Cuts the number to five characters instead of rounding it: width 1 at 0.0352 gives 0.0352 and so
// "0.035cm", and width 3 gives 0.1056 and so "0.105cm". Zero and negative widths both become
// "0cm".
String BorderWidthToODF(Integer Width, double Factor) {
  if (Width <= 0) return u"0cm";
  TFormatSettings settings = TFormatSettings::Create();
  // Attribute values need a point whatever the user's locale says, and the padding loop below
  // searches for that same point.
  settings.DecimalSeparator = u'.';
  String text = FloatToStr(Width * Factor, settings);
  if (text.size() > 5) text.resize(5);
  while (text.size() < 5 && text.find(u'.') != String::npos) text += u'0';
  return text + u"cm";
}

String ODFBorderText(const TODFBorder* Border, double Factor) {
  // A null border is a valid argument: callers pass it to ask for no border at all.
  if (!Border || Border->BorderStyle != bsODFSolid) return u"none";
  return BorderWidthToODF(Border->BorderWidth(), Factor) + u" solid " + ColorToODFColor(Border->BorderColor);
}

// Appends to both lists without clearing them, always one name with one value, since entry i of
// Names belongs to entry i of Values. Callers may therefore add more attributes afterwards, but
// must empty lists they reuse.
void AddODFTextProperties(const TODSParagraphStyle& Style, TXMLNames& Names, TXMLNames& Values) {
  const TFont& f = *Style.Font();
  auto add = [&](const char16_t* name, const String& value) { Names.push_back(name), Values.push_back(value); };
  add(u"style:font-name", EscapeODFAttr(f.Name()));
  add(u"fo:font-size", IntToStr(f.Size()) + u"pt");
  add(u"fo:color", ColorToODFColor(f.Color()));
  // Style flags that are not set add no attribute.
  if (f.Style().Contains(fsItalic)) add(u"fo:font-style", u"italic");
  if (f.Style().Contains(fsBold)) add(u"fo:font-weight", u"bold");
  if (f.Style().Contains(fsUnderline)) {
    add(u"style:text-underline-style", u"solid");
    add(u"style:text-underline-width", u"auto");
    add(u"style:text-underline-color", u"font-color");
  }
  if (f.Style().Contains(fsStrikeOut)) add(u"style:text-line-through-style", u"solid");
}

String ODFTextAlign(TODFTextAlignment A) {
  switch (A) {
    case taODFRight: return u"end";
    case taODFCenter: return u"center";
    case taODFJustify: return u"justify";
    // Left alignment and any unexpected value end up here.
    default: return u"start";
  }
}

String ODFVerticalAlign(TODFTextVerticalAligment A) {
  switch (A) {
    case taODFTop: return u"top";
    case taODFMiddle: return u"middle";
    default: return u"bottom";
  }
}

void WriteODFFontFaces(TBaseODFFile& File, TODFFontList& Fonts, const std::vector<const TODSParagraphStyle*>& Styles) {
  // Each style fragment needs its own full set of declarations. This function runs once per
  // fragment with the same list, so names kept from the first pass would leave the second fragment
  // without fonts.
  Fonts.FontList.Clear();
  for (const TODSParagraphStyle* style : Styles) {
    const String& name = style->Font()->Name();
    if (Fonts.CheckFontInList(name)) continue;
    Fonts.FontList.Add(name);
    File.WriteSpecificNode(20, {u"style:name", u"svg:font-family", u"style:font-pitch"},
                           {EscapeODFAttr(name), EscapeODFAttr(name), u"variable"});
  }
  File.WriteSpecificNode(1010);
}

// Column is zero-based but Row is one-based, hence the + 1 for columns only. A remainder of 0
// stands for the last strip: with three strips, rows 1, 2, 3, 4 give 1, 2, 3, 1, and column index
// 2 gives 3 % 3 = 0, so strip 3.
Integer ODFStripNumber(TODFStripStyleType Type, Integer StripCount, Integer Column, Integer Row) {
  if (Type == sstNone || StripCount <= 0) return 0;
  const Integer k = (Type == sstColumn ? Column + 1 : Row) % StripCount;
  return k == 0 ? StripCount : k;
}

namespace {

// Negative, so that the tests for user > 0 pick out real styles and 0 stays free for columns
// without a user format.
constexpr Integer kUserFormatAsText = -1;

// An integer of more than 15 digits is kept by spreadsheet programs as a double, whose digits a
// number style would show in place of the exact ones.
bool ShownExactly(TQExportColType Type, const String& Invariant) {
  if (Type != ectInteger && Type != ectBigint) return true;
  // The sign is not a digit: "-123456789012345" has 16 characters but 15 digits and passes, while
  // "1234567890123456" does not. The text must not be empty, because its first character is read.
  return Invariant.size() - (Invariant.front() == u'-' ? 1 : 0) <= 15;
}

}  // namespace

// ---- TQExport4ODS -----------------------------------------------------------------------------------

const TClassInfo& TQExport4ODS::StaticClassInfo() {
  using C = TQExport4ODS;
  // Built on the first call and shared by all later ones.
  static const TClassInfo info = TClassBuilder<C, TQExport4AdvancedText>(u"TQExport4ODS")
      .Property(u"AllowCaptions", &C::AllowCaptions, &C::SetAllowCaptions).Default(true)
      .Property(u"Captions", &C::Captions, &C::SetCaptions)
      .Property(u"UserFormats", &C::UserFormats, &C::SetUserFormats)
      .Property(u"SheetName", &C::SheetName, &C::SetSheetName)
      .Property(u"ODSOptions", &C::ODSOptions, &C::SetODSOptions)
      .Build();
  return info;
}

TQExport4ODS::TQExport4ODS(TComponent* AOwner)
    : TQExport4AdvancedText(AOwner),
      FSheetName(LoadLocaleString(34610)),
      FODSOptions(std::make_unique<TQExportODSOptions>(this)),
      FODSFile(std::make_unique<TBaseODFFile>()) {}

// Drops whatever an unfinished run has left in the package writer.
TQExport4ODS::~TQExport4ODS() { FODSFile->Renew(); }

void TQExport4ODS::Execute() {
  WithStampedFileName([this] {
    // Checked before DoExport, so an empty name stops the run before BeginExport opens any
    // fragment.
    if (FSheetName.empty()) throw Exception(u"Sheet name is not defined");
    DoExport();
    ShowResult();
  });
}

void TQExport4ODS::BeginExport() {
  TQExport4AdvancedText::BeginExport();
  TBaseODFFile& file = *FODSFile;
  file.Renew();
  FRowCounter = 0;
  // Stands outside the try block because at this point no fragment is open and the format
  // parameters are not applied, so the handler would have nothing to undo.
  PlanUserFormats();
  try {
    file.SetTypeConvert(odfSpreadsheet);
    file.SetFileName(FileName());
    file.MakeAll();
    // Stays in force for the whole run, as the cell texts are formatted under it. Each way out,
    // here and in EndExport, must call RestoreSeparators.
    Formats()->ApplyParams();
    file.OpenStream(u"table.xml");
    file.CheckStatus();
    // This table node stays open across all the rows; EndExport closes it with 1015.
    file.WriteSpecificNode(15, {u"table:name", u"table:style-name"},
                           {EscapeODFAttr(OpenDocumentSheetName(FSheetName)), u"DefaultTableStyle"});
    // The format wants the column declarations ahead of the first row.
    for (Integer i = 0; i < Columns()->Count(); ++i)
      file.WriteSpecificNode(19, {u"table:style-name"}, {u"DefaultColumnStyle"});
    WriteLinesRow(Header(), u"Header");
  } catch (...) {
    // Undoes both effects of the block, the half-built package and the applied separators, before
    // the error goes on to the caller.
    file.Renew();
    Formats()->RestoreSeparators();
    throw;
  }
}

// A spreadsheet program shows a cell's value by its style, not by the text the exporter formatted:
// a user's number or date-time picture becomes a data style where one shows it alike, and any
// other user format (literal text in numbers, sections, markers a style cannot show) is written
// as the formatted text it gives.
void TQExport4ODS::PlanUserFormats() {
  // Every column starts at 0, meaning no user format, and the loop changes only those that have
  // one. The size equals the column count, so WriteDataRow can index it by cell position.
  FUserFormatStyle.assign(static_cast<std::size_t>(Columns()->Count()), 0);
  FUserStyles.clear();
  const TFormatSettings settings = Formats()->Settings();
  for (Integer i = 0; i < Columns()->Count(); ++i) {
    const TQExportColumn* column = Columns()->GetColumn(i);
    // A column that allows no format, or has no entry in UserFormats, keeps 0 and is written with
    // its value and the plain style.
    if (!column->AllowFormat() || UserFormats()->IndexOfName(column->Name()) < 0) continue;
    Integer& style = FUserFormatStyle[static_cast<std::size_t>(i)];
    const String kind = ODFValueTypeName(column->ColType());
    TUserStyle user{column->Format(), ectFloat, {}, {}};
    // Value kinds other than float, date and time never set this, so a user format on them is
    // written as text.
    bool shown = false;
    if (kind == u"float") {
      shown = TryODFNumberPicture(user.Picture, user.Number);
    } else if (kind == u"date" || kind == u"time") {
      user.Kind = kind == u"date" ? ectDate : ectTime;
      shown = TryODFDateStyle(user.Picture, settings, user.Kind == ectTime, user.Parts);
    }
    if (!shown) {
      style = kUserFormatAsText;
      continue;
    }
    // Columns with the same picture share one style, but only within one kind, as a date and a
    // time style are written differently. If three columns have number picture A, number picture A
    // and date picture B, and all can be shown, they get 1, 1 and 2.
    auto known = std::find_if(FUserStyles.begin(), FUserStyles.end(),
                              [&](const TUserStyle& s) { return s.Picture == user.Picture && s.Kind == user.Kind; });
    // The iterator is taken anew from insert, since growing the vector may move its elements and
    // leave the old one dangling.
    if (known == FUserStyles.end()) known = FUserStyles.insert(known, std::move(user));
    // Shifted by one because 0 already means no user format; readers of the plan subtract it
    // again.
    style = static_cast<Integer>(known - FUserStyles.begin()) + 1;
  }
}

// Puts all the lines into a single cell of a single row, one paragraph each. An empty list writes
// no row at all. Style has to be a name that StyleSequence declares.
void TQExport4ODS::WriteLinesRow(TStrings* Lines, const String& Style) {
  if (Lines->Count() == 0) return;
  TBaseODFFile& file = *FODSFile;
  file.WriteSpecificNode(16, {u"table:style-name"}, {u"DefaultRowStyle"});
  file.WriteSpecificNode(17, {u"table:style-name", u"office:value-type"}, {Style, u"string"});
  for (Integer i = 0; i < Lines->Count(); ++i) file.WriteSpecificNode(18, EscapeODFText(Lines->Strings(i)), {}, {});
  file.WriteSpecificNode(1017);
  file.WriteSpecificNode(1016);
}

// One paragraph per line: spreadsheet readers drop a line-break element inside a cell's paragraph.
void TQExport4ODS::WriteCellText(const String& Text) {
  // Splitting comes before escaping, so the line breaks are still plain characters when they are
  // looked for.
  for (const String& line : TextLines(Text)) FODSFile->WriteSpecificNode(18, EscapeODFText(line), {}, {});
}

// Leaves FRowCounter alone, so the strips are counted from the first data row and not from the
// captions.
void TQExport4ODS::WriteCaptionRow() {
  TBaseODFFile& file = *FODSFile;
  file.WriteSpecificNode(16, {u"table:style-name"}, {u"DefaultRowStyle"});
  for (Integer i = 0; i < Columns()->Count(); ++i) {
    file.WriteSpecificNode(17, {u"table:style-name", u"office:value-type"}, {u"CaptionRow", u"string"});
    WriteCellText(GetColCaption(i));
    file.WriteSpecificNode(1017);
  }
  file.WriteSpecificNode(1016);
}

void TQExport4ODS::WriteDataRow() {
  TBaseODFFile& file = *FODSFile;
  // Raised before the cells are written, which makes the first data row number 1, as
  // ODFStripNumber expects.
  ++FRowCounter;
  file.WriteSpecificNode(16, {u"table:style-name"}, {u"DefaultRowStyle"});
  const TQExportODSOptions& o = *FODSOptions;
  for (Integer i = 0; i < ExportRow()->Count(); ++i) {
    TQExportCol* cell = ExportRow()->Get(i);
    const TQExportColType type = Columns()->GetColumn(cell->ColumnIndex())->ColType();
    // OpenDocument has no error values: NaN and the infinities leave the cell empty (no type, no
    // text) rather than show a text a reader might take for the number.
    const bool empty = CellIsNonFinite(cell);
    TXMLNames names, values;
    // The value type must be the first entry: the branches below replace values[0] when the cell
    // turns out to carry a real number, date or time.
    if (!empty) names.push_back(u"office:value-type"), values.push_back(u"string");
    String value, numberStyle;
    const Integer user = FUserFormatStyle[static_cast<std::size_t>(i)];
    // Null cells and columns planned as text skip the typed value and remain strings.
    if (!empty && !IsNullCell(cell) && user != kUserFormatAsText) {
      const String kind = ODFValueTypeName(type);
      const bool number = kind == u"float" && TryInvariantNumberText(type, cell->Data(), value);
      // A long integer with a user style fails this test and, being of kind float, also fails the
      // date test, so it stays a string with its exact digits. Without a user format the same
      // integer is still written as a number.
      if (number && (user == 0 || ShownExactly(type, value))) {
        values[0] = kind, names.push_back(u"office:value"), values.push_back(value);
        if (user > 0) numberStyle = u"N" + IntToStr(user);
      } else if ((kind == u"date" || kind == u"time") && TryIsoDateTimeText(type, cell->Data(), value)) {
        // Dates and times use different attributes for their value, so the attribute follows the
        // kind.
        values[0] = kind, names.push_back(kind == u"date" ? u"office:date-value" : u"office:time-value");
        values.push_back(value);
        if (user > 0) numberStyle = u"N" + IntToStr(user);
      }
    }
    const Integer k = ODFStripNumber(o.StripStyle, o.StripStylesList.Count(), i, FRowCounter);
    names.push_back(u"table:style-name");
    // Joins the strip name and the number style into one name: strip 2 with user style 1 gives
    // "StripStyle2N1", and a cell without strips gives "DataStyleN1". WriteStyleFragments declares
    // exactly these combinations, so a change to the pattern has to be made in both places.
    values.push_back((k == 0 ? String(u"DataStyle") : u"StripStyle" + IntToStr(k)) + numberStyle);
    file.WriteSpecificNode(17, names, values);
    // The formatted text goes in beside the typed value, and is the only content of a string cell.
    if (!empty) WriteCellText(GetExportedValue(cell));
    file.WriteSpecificNode(1017);
  }
  file.WriteSpecificNode(1016);
}

// Takes one of three ways out: finish the package, drop it because rows failed, or drop it because
// finishing threw. Each of them restores the separators and calls the inherited EndExport, and
// only the last one rethrows.
void TQExport4ODS::EndExport() {
  TBaseODFFile& file = *FODSFile;
  try {
    // Rows cut short by an error are not the data: the package is dropped, never written.
    if (RowsFailed()) {
      file.Renew();
    } else {
      file.CheckStatus();
      // The footer is a row of the sheet, so it must come before the table is closed.
      WriteLinesRow(Footer(), u"Footer");
      file.WriteSpecificNode(1015);
      // The writer is used for one fragment at a time; table.xml has to be closed before the style
      // fragments are opened.
      file.CloseStream();
      file.EndFormingContent();
      WriteStyleFragments();
      file.FinishPackage();
    }
  } catch (...) {
    // Nothing half-built stays behind in the temporary folder.
    file.Renew();
    Formats()->RestoreSeparators();
    TQExport4AdvancedText::EndExport();
    throw;
  }
  Formats()->RestoreSeparators();
  TQExport4AdvancedText::EndExport();
}

// The order matters to WriteStyleFragments, which tells entries apart by index: 0 to 2 never get
// number styles, 3 is the data style, and 4 onwards are strips. The pointers belong to the options
// object and are valid only while its styles are unchanged.
std::vector<std::pair<String, const TODSCellParagraphStyle*>> TQExport4ODS::StyleSequence() const {
  const TQExportODSOptions& o = *FODSOptions;
  std::vector<std::pair<String, const TODSCellParagraphStyle*>> styles{
      {u"Header", &o.HeaderStyle}, {u"Footer", &o.FooterStyle}, {u"CaptionRow", &o.CaptionRowStyle},
      {u"DataStyle", &o.DataStyle}};
  for (Integer k = 0; k < o.StripStylesList.Count(); ++k)
    styles.emplace_back(u"StripStyle" + IntToStr(k + 1), o.StripStylesList.Items(k));
  return styles;
}

// An empty NumberStyle leaves out the link to a data style, and a null Border gives "none".
void TQExport4ODS::WriteCellStyle(const String& Name, const TODSCellParagraphStyle& Style, const TODFBorder* Border,
                                  const String& NumberStyle) {
  TBaseODFFile& file = *FODSFile;
  TXMLNames names{u"style:name", u"style:family", u"style:parent-style-name"};
  TXMLNames values{Name, u"table-cell", u"Default"};
  if (!NumberStyle.empty()) names.push_back(u"style:data-style-name"), values.push_back(NumberStyle);
  file.WriteSpecificNode(21, names, values);
  // The lists are reused, and AddODFTextProperties only appends, so the style's own attributes
  // must go first.
  names.clear(), values.clear();
  AddODFTextProperties(Style, names, values);
  file.WriteSpecificNode(26, names, values);
  file.WriteSpecificNode(29, {u"fo:text-align"}, {ODFTextAlign(Style.Alignment)});
  names = {u"style:text-align-source", u"style:repeat-content", u"fo:border", u"style:vertical-align"};
  values = {u"fix", u"false", ODFBorderText(Border, 0.0352), ODFVerticalAlign(Style.VerticalAligment)};
  // Without a permitted background the attribute is left out, not written as a default colour.
  if (Style.AllowBackground)
    names.push_back(u"fo:background-color"), values.push_back(ColorToODFColor(Style.BackgroundColor));
  file.WriteSpecificNode(25, names, values);
  file.WriteSpecificNode(1021);
}

// Numbers the styles from 1 in the order of FUserStyles, which gives the "UserFormat<k>" names
// that the cell styles link to.
void TQExport4ODS::WriteUserNumberStyles() {
  for (std::size_t k = 0; k < FUserStyles.size(); ++k) {
    const TUserStyle& user = FUserStyles[k];
    const String name = u"UserFormat" + IntToStr(static_cast<Integer>(k + 1));
    if (user.Kind == ectFloat) FODSFile->WriteNumberStyle(name, user.Number);
    else FODSFile->WriteDateStyle(name, user.Parts, user.Kind == ectTime);
  }
}

// Declares the fonts in two fragments and the cell styles in two more, auto.xml and
// autoStyles.xml. The lambdas keep both copies of the cell styles the same.
void TQExport4ODS::WriteStyleFragments() {
  TBaseODFFile& file = *FODSFile;
  const auto sequence = StyleSequence();
  std::vector<const TODSParagraphStyle*> fontStyles;
  for (const auto& entry : sequence) fontStyles.push_back(entry.second);
  auto writeDefaultCell = [&] {
    file.WriteSpecificNode(21, {u"style:name", u"style:family", u"style:parent-style-name"},
                           {u"DefaultCell", u"table-cell", u"Default"});
    file.WriteSpecificNode(26, {u"style:font-name", u"fo:font-size", u"fo:color"}, {u"Arial", u"10pt", u"#000000"});
    file.WriteSpecificNode(29, {u"fo:text-align"}, {u"start"});
    file.WriteSpecificNode(
        25, {u"fo:background-color", u"style:text-align-source", u"style:repeat-content", u"style:vertical-align"},
        {u"#FFFFFF", u"fix", u"false", u"bottom"});
    file.WriteSpecificNode(1021);
  };
  auto writeSequence = [&] {
    for (std::size_t i = 0; i < sequence.size(); ++i) {
      const TODSCellParagraphStyle& style = *sequence[i].second;
      const TODFBorder* border = &style.Border();
      // The cast rests on StyleSequence placing four fixed styles first and only strip styles
      // after them. A new fixed style would require this index to move too.
      if (i >= 4) border = static_cast<const TODSStripCellParagraphStyle&>(style).StripBorder();
      WriteCellStyle(sequence[i].first, style, border);
      // The data and strip styles once more for each user number style (named as WriteDataRow names them).
      if (i < 3) continue;
      // With two user styles, the data style is declared as DataStyle, DataStyleN1 and
      // DataStyleN2. All combinations are written, whether or not a cell used them.
      for (std::size_t k = 1; k <= FUserStyles.size(); ++k)
        WriteCellStyle(sequence[i].first + u"N" + IntToStr(static_cast<Integer>(k)), style, border,
                       u"UserFormat" + IntToStr(static_cast<Integer>(k)));
    }
  };
  for (const char16_t* name : {u"facefont.xml", u"facefontstyles.xml"}) {
    file.OpenStream(name);
    WriteODFFontFaces(file, *FODSOptions, fontStyles);
    file.CloseStream();
  }
  file.OpenStream(u"auto.xml");
  file.WriteSpecificNode(11);
  // The data styles precede the cell styles that name them, here and in autoStyles.xml.
  WriteUserNumberStyles();
  // The table, row and column names declared from here on are the ones that the sheet body already
  // refers to.
  file.WriteSpecificNode(21, {u"style:name", u"style:family"}, {u"DefaultTableStyle", u"table"});
  file.WriteSpecificNode(22, {u"table:display", u"style:writing-mode"}, {u"true", u"lr-tb"});
  file.WriteSpecificNode(1021);
  file.WriteSpecificNode(21, {u"style:name", u"style:family"}, {u"DefaultRowStyle", u"table-row"});
  file.WriteSpecificNode(24);
  file.WriteSpecificNode(1021);
  file.WriteSpecificNode(21, {u"style:name", u"style:family"}, {u"DefaultColumnStyle", u"table-column"});
  file.WriteSpecificNode(23);
  file.WriteSpecificNode(1021);
  writeDefaultCell();
  writeSequence();
  file.WriteSpecificNode(1011);
  file.WriteSpecificNode(12);
  file.WriteSpecificNode(13);
  file.CloseStream();
  file.OpenStream(u"autoStyles.xml");
  file.WriteSpecificNode(27);
  WriteUserNumberStyles();
  writeDefaultCell();
  writeSequence();
  file.WriteSpecificNode(1027);
  file.WriteSpecificNode(211);
  file.WriteSpecificNode(1028);
  file.CloseStream();
}

}  // namespace QExport4
